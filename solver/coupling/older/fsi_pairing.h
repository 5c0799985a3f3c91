#pragma once
// The pairing of the fluid-structure exchange: FSIMAT matches the structure's nodes with the fluid
// nodes of a work-array image and writes the pair file "ZIVYKI" that the exchange reads
// (fsi_exchange.h). No run calls it, so NFSPAR stays 0 and the exchange off unless a caller does.
//
// The structure model comes from the direct-access scratch file of run.scratch, its record directory
// and sizes from run.FSI: from the record of directory entry 1 on the NS coordinates (all x, then all
// y, then all z), from the next record on the 6 NS equation numbers (all nodes' first degree of
// freedom, then the second, ...). The fluid model is the image of a solver work array, M doubles
// read from unit U: word 1 of the image is position 1 of that work array, its third word the
// position of its model block, whose words 3, 4 and 30 give the positions of the equation-number
// table (6 a node) and of the initial coordinates (3 doubles a node) and the node count.

#include <cstdint>
#include <span>
#include <string>

namespace vykf {

struct Run;

// FSIMAT: sets IUFSP to 62; reads the structure's coordinates and equation numbers (dumped with
// CHKNOD on unit 64 into "CHECK") and the image of M doubles from unit U (its nodes dumped with
// CHKELM on unit 63 into "CHECKF"), each block reserved past LMAX; pairs every structure node u
// with every fluid node v at the same place within 1e-10 (field 1 u, field 2 v, FSPAIR), sets NFSPAR to their
// number and writes them to the pair file on unit 62, which stays open. An unopened or short file, a
// directory that is not set, an image whose positions leave it, or a work array too small stops the run with
// a message naming the file or the value.
void FSIMAT(Run& run, std::int32_t& LMAX, int U, std::int64_t M, const std::string& pair_path = "ZIVYKI");

} // namespace vykf
