#pragma once
// The key control of postings: the blocks of posting keys reserved for a company in this process,
// so that a writer can tell whether a key it is about to use belongs to a block reserved for it.

#include <mutex>
#include <utility>
#include <vector>

namespace escrita {

class TComponent;

class TControleChavesTLAN {
public:
  // Records the block of prQtd keys of company prEmpresa starting at prPrimeira (prOwner is kept for
  // the callers that pass one). A block of fewer than one key is not recorded.
  static void AddChaves(TComponent* prOwner, int prEmpresa, int prPrimeira, int prQtd);
  // Whether the key lies in a block recorded for the company.
  static bool ChaveReservada(int prEmpresa, int prChave);
  // The blocks recorded for the company (first key, count), in the order recorded.
  static std::vector<std::pair<int, int>> GetBlocos(int prEmpresa);
  static void Limpa();
};

}  // namespace escrita
