/*
 * Defines one CatalogueEntry per catalogue item, named by its code and carrying that name as text.
 */
#include "anonymizer/MessageCatalogue.h"

namespace catalogue {

#define VORA_DEFINE_CATALOGUE_ENTRY(code, flags, number) CatalogueEntry code(#code, flags, number);
VORA_MESSAGE_CATALOGUE(VORA_DEFINE_CATALOGUE_ENTRY)
#undef VORA_DEFINE_CATALOGUE_ENTRY

}  // namespace catalogue
