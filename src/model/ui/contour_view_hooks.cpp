/*
 * Holds two replaceable callbacks in function-local statics, each built empty on first use, so one
 * can be installed before main runs; the getters return references, through which later
 * replacements are seen.
 */
#include "model/ui/contour_view_hooks.h"

#include <utility>

namespace tarvex {
namespace {

PseudosectionBuilder& BuilderSlot() {
    static PseudosectionBuilder builder;
    return builder;
}

InversionExporter& ExporterSlot() {
    static InversionExporter exporter;
    return exporter;
}

}  // namespace

void SetPseudosectionBuilder(PseudosectionBuilder builder) { BuilderSlot() = std::move(builder); }
void SetInversionExporter(InversionExporter exporter) { ExporterSlot() = std::move(exporter); }
const PseudosectionBuilder& GetPseudosectionBuilder() { return BuilderSlot(); }
const InversionExporter& GetInversionExporter() { return ExporterSlot(); }

}  // namespace tarvex
