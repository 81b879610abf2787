#include "platform/kvt/dao/ControleChavesTLAN.h"

#include <map>

namespace escrita {

namespace {
struct TBlocosChavesTLAN {
  std::mutex Trava;
  std::map<int, std::vector<std::pair<int, int>>> Blocos;
};
TBlocosChavesTLAN& BlocosChavesTLAN() {
  static TBlocosChavesTLAN w;
  return w;
}
}  // namespace

void TControleChavesTLAN::AddChaves(TComponent* /*prOwner*/, int prEmpresa, int prPrimeira, int prQtd) {
  if (prQtd < 1) return;
  auto& b = BlocosChavesTLAN();
  std::lock_guard<std::mutex> g(b.Trava);
  b.Blocos[prEmpresa].emplace_back(prPrimeira, prQtd);
}

bool TControleChavesTLAN::ChaveReservada(int prEmpresa, int prChave) {
  auto& b = BlocosChavesTLAN();
  std::lock_guard<std::mutex> g(b.Trava);
  auto it = b.Blocos.find(prEmpresa);
  if (it == b.Blocos.end()) return false;
  for (const auto& [wPrimeira, wQtd] : it->second)
    if (prChave >= wPrimeira && prChave < wPrimeira + wQtd) return true;
  return false;
}

std::vector<std::pair<int, int>> TControleChavesTLAN::GetBlocos(int prEmpresa) {
  auto& b = BlocosChavesTLAN();
  std::lock_guard<std::mutex> g(b.Trava);
  auto it = b.Blocos.find(prEmpresa);
  return it == b.Blocos.end() ? std::vector<std::pair<int, int>>() : it->second;
}

void TControleChavesTLAN::Limpa() {
  auto& b = BlocosChavesTLAN();
  std::lock_guard<std::mutex> g(b.Trava);
  b.Blocos.clear();
}

}  // namespace escrita
