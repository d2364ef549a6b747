#include "model/document/doc_services.h"

namespace tarvex {

DocServices& Services() {
    static DocServices services;
    return services;
}

}  // namespace tarvex
