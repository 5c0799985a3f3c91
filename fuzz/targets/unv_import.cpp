// The universal-file import of Tesk, as File/Import UNV runs it (the model and the results into an
// emptied document) and as Calculation/Run runs it (the results only, into the model at hand), on a
// file held in memory. Damaged files are reported and passed over; nothing may crash.
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/tesk_support.h"
#include "gui/model/fem_doc.h"

VYKF_FUZZ_TARGET(unv_import) {
    static vykf_fuzz::MemoryFile file;
    vykf_fuzz::silence_messages();
    const std::string& path = file.hold(data, size);
    CFEMDoc doc;
    doc.OnNewDocument();
    doc.ImportUNV(1, 1, path.c_str());
    doc.ImportUNV(0, 1, path.c_str());
    return 0;
}
