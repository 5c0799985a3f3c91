// The document loader of Tesk (File/Open of an application document: the model document's archive,
// then the title and the undo flag) on a file held in memory. A damaged file shows its message and
// leaves the document empty; a document that loads saves again and writes its flow card file (or
// refuses to, with a message) without throwing. Nothing may crash.
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/tesk_support.h"
#include "gui/document/tesk_doc.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

VYKF_FUZZ_TARGET(document_load) {
    static vykf_fuzz::MemoryFile file;
    static vykf_fuzz::WorkFolder work;
    vykf_fuzz::silence_messages();
    const std::string& path = file.hold(data, size);
    CTeskDoc doc;
    doc.OnNewDocument();
    if (doc.OnOpenDocument(path.c_str())) {
        CMemFile again;
        CArchive ar(&again, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
        doc.ExportFluidInput(work.path("Vyk.dat").c_str());
        work.clear();
    }
    return 0;
}
