#pragma once
// One print job of a printout: laid out again on the chosen device, the chosen pages
// clamped to the pages there are, each page started in its own orientation, then the
// document put into the chosen PDF file or handed to the chosen queue. A page that does not
// finish or a device that cannot be opened ends it with nothing printed and nothing
// written. A printout for a queue waits in a private folder in `spoolFolder` while a
// QueueHandOver of `owner` gives it to the queue, and `ended` hears how that ended.
#include <string>

#include "platform/ui/Prompt.h"
#include "viewer/print/PrintoutPages.h"
#include "viewer/print/QueueHandOver.h"

// The text for the error box; empty when the job was printed to its file or is being handed
// to its queue.
std::string RunPrintJob(PrintoutPages& pages, const PrintChoice& choice, const std::string& title,
                        const std::string& spoolFolder, QObject* owner = nullptr,
                        QueueHandOver::Ended ended = {});

// The pages a choice prints among `total` (0-based, first <= last); false when there are
// none.
bool ClampPageRange(const PrintChoice& choice, LONG total, LONG* first, LONG* last);

// A job's title: the recording's title, its file's name when the title is empty; one
// printable line, as the print queue's listings show it.
std::string JobTitle(const std::string& recordingTitle, const std::string& path);
