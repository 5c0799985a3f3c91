#include "solver/output/banner.h"

namespace vykf {

namespace {

// The program word in block letters, ten lines, each letter drawn with its own capital.
constexpr const char* kBlockLetters[10] = {
    "VV      VV  YY      YY  KK     KK  FFFFFFFFFF", "VV      VV  YY      YY  KK    KK   FFFFFFFFFF",
    "VV      VV   YY    YY   KK   KK    FF        ", " VV    VV     YY  YY    KK  KK     FF        ",
    " VV    VV      YYYY     KKKKK      FFFFFFFF  ", "  VV  VV        YY      KKKKK      FFFFFFFF  ",
    "  VV  VV        YY      KK  KK     FF        ", "   VVVV         YY      KK   KK    FF        ",
    "   VVVV         YY      KK    KK   FF        ", "    VV          YY      KK     KK  FF        ",
};

} // namespace

void BANNER(Run& run, std::int32_t ILANG, int IUNIT) {
    FortranWriter& out = run.out(IUNIT);
    if (ILANG == 1)
        out.write("('1',9(/),33X,'P R O G R A M',/,10X,'       FOR FINITE ELEMENT ANALYSIS OF FLUID FLOW',/,"
                  "26X,'     WITH HEAT TRANSFER')");
    else if (ILANG == 0)
        out.write("('1',9(/),33X,'P R O G R A M',/,10X,"
                  "'ZA STACIONARNU I NELINEARNU ANALIZU STRUJANJA NESTISLJIVOG',/,"
                  "19X,'VISKOZNOG FLUIDA SA PROVODJENJEM TOPLOTE',/,26X,'METODOM KONACNIH ELEMENATA')");
    out.write("(13(/),11X,A)", kBlockLetters[0]);
    for (int i = 1; i < 10; ++i)
        out.write("(11X,A)", kBlockLetters[i]);
    out.write("(6(/),3X,'---------------------------  VERSION  5.00  ','---------------------------')");
}

} // namespace vykf
