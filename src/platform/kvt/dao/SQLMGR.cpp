#include "platform/kvt/dao/SQLMGR.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TSQLMGR* TSQLMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TSQLMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

namespace {

std::string DataSQL_SQLMGR(TDateTime prData) {
  int a, m, d;
  DecodeDate(prData, a, m, d);
  char w[16];
  std::snprintf(w, sizeof w, "'%04d-%02d-%02d'", a, m, d);
  return w;
}

}  // namespace

bool TSQLMGR::TemArquivamentoPeriodo(const std::vector<int>& prEmpresas, TDateTime prDataIni, TDateTime prDataFim) {
  if (prEmpresas.empty()) return false;
  std::string wEmpresas;
  for (int e : prEmpresas) wEmpresas += (wEmpresas.empty() ? "" : ", ") + IntToStr(e);
  std::unique_ptr<TSQLMGR> w(CreateMgr(nullptr));
  w->CommandText("SELECT FIRST 1 1 AS BDARQUIVADO FROM TARQUIVAMENTOPERIODO WHERE BDCODEMP IN (" + wEmpresas +
                 ") AND BDDATAINI <= " + DataSQL_SQLMGR(prDataFim) + " AND BDDATAFIM >= " + DataSQL_SQLMGR(prDataIni));
  return !w->Eof();
}

namespace {

struct TPool {
  std::mutex Trava;
  std::vector<TSQLMGR*> Livres;
  int Emprestados = 0;
  ~TPool() {
    for (TSQLMGR* m : Livres) delete m;
  }
};

TPool& Pool() {
  static TPool wPool;
  return wPool;
}

}  // namespace

TSQLMGR* getSQLMgr_do_Pool() {
  TPool& p = Pool();
  std::lock_guard<std::mutex> w(p.Trava);
  ++p.Emprestados;
  if (!p.Livres.empty()) {
    TSQLMGR* m = p.Livres.back();
    p.Livres.pop_back();
    return m;
  }
  return TSQLMGR::CreateMgr(nullptr);
}

void devolveSQLMgr_Pool(TSQLMGR*& prMgr) {
  if (!prMgr) return;
  TSQLMGR* m = prMgr;
  prMgr = nullptr;
  m->Close();
  m->SetConexao(nullptr);
  TPool& p = Pool();
  std::lock_guard<std::mutex> w(p.Trava);
  --p.Emprestados;
  if (p.Livres.size() < 16)
    p.Livres.push_back(m);
  else
    delete m;
}

int QtdSQLMgrEmprestados() {
  TPool& p = Pool();
  std::lock_guard<std::mutex> w(p.Trava);
  return p.Emprestados;
}

const std::string& TStringListSQL::Get(int prIndex) const {
  if (prIndex < 0 || prIndex >= GetCount())
    throw Exception("Índice de linha fora do limite: " + std::to_string(prIndex));
  return FLinhas[prIndex];
}

void TStringListSQL::Put(int prIndex, const std::string& prLinha) {
  if (prIndex < 0 || prIndex >= GetCount())
    throw Exception("Índice de linha fora do limite: " + std::to_string(prIndex));
  FLinhas[prIndex] = prLinha;
}

std::string TStringListSQL::GetSQL() const {
  std::string w;
  for (size_t i = 0; i < FLinhas.size(); ++i) {
    if (i) w += "\n";
    w += FLinhas[i];
  }
  return w;
}

}  // namespace escrita
