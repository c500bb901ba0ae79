/*
 * Maps a page's kind to its paper orientation, leaving `orientation` untouched when the query
 * fails.
 */
#include "viewer/print/PrintoutPages.h"

HRESULT PageOrientation(PrintoutPages& pages, LONG page, QPageLayout::Orientation* orientation) {
    bool eventLog = false;
    const HRESULT hr = pages.IsEventLogPage(page, &eventLog);
    if (SUCCEEDED(hr)) {
        *orientation = eventLog ? QPageLayout::Portrait : QPageLayout::Landscape;
    }
    return hr;
}
