#pragma once
// The mark a document of an import takes of the rows the run's managers hold in memory before its
// own are posted (TDAOFactory::MarcaRetidos, DesfazDesde): per manager, the last row id it had given,
// and its life token, so that a manager freed since is skipped.

#include <cstdint>
#include <memory>
#include <vector>

namespace escrita {

class TDAOFactory;

struct TRetido {
  TDAOFactory* Objeto = nullptr;
  std::weak_ptr<char> Vida;
  uint64_t Ultimo = 0;
};
using TRetidos = std::vector<TRetido>;

}  // namespace escrita
