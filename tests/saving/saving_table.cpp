#include "saving_table.h"

namespace tarvex::saving {
namespace {

std::vector<Writer>& TheRows() {
    static std::vector<Writer> rows;
    return rows;
}

}  // namespace

const std::vector<Writer>& Table() { return TheRows(); }

Rows::Rows(std::initializer_list<Writer> rows) {
    TheRows().insert(TheRows().end(), rows.begin(), rows.end());
}

}  // namespace tarvex::saving
