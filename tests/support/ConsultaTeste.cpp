#include "support/ConsultaTeste.h"

#include <memory>

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita::teste {

std::vector<std::string> Linhas(const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(prSQL, eaOpen);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next()) {
    std::string l;
    for (int i = 0; i < q->FieldCount(); ++i) {
      if (i) l += " ";
      l += q->Fields(i).IsNull() ? "null" : q->Fields(i).AsString();
    }
    w.push_back(l);
  }
  return w;
}

std::vector<std::string> Coluna(const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(prSQL, eaOpen);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next()) w.push_back(q->Fields(0).AsString());
  return w;
}

}  // namespace escrita::teste
