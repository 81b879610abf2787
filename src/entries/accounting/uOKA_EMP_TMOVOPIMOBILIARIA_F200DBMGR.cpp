#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                                bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPIMOBILIARIA_F200", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Lançamento de operações imobiliárias");
  return w;
}

int TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetChaveLancamento(int prEmp, int /*prChave*/, int prQtd) {
  return PrimeiraChaveReservada("OpImobF200", prEmp, prQtd);
}

TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR(TComponent* prOwner)
    : TOKA_EMP_TMOVOPIMOBI_F200_PGTO(prOwner, "dmYKEmpresaConsulta", "tbOKA_EMP_TMOVOPIMOBI_F200_PGTO",
                                     "OKA_EMP_TMOVOPIMOBI_F200_PGTO", 0, tpTable, "") {}

TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                              bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPIMOBI_F200_PGTO", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Pagamento de operações imobiliárias");
  return w;
}

int TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetOrdemLancamento(int prEmp, int /*prChaveLan*/, int /*prOrdem*/, int prQtd) {
  return PrimeiraChaveReservada("OpImobF200Pgto", prEmp, prQtd);
}

TOKA_EMP_TMOVOPIMOBCUSINCORMGR* TOKA_EMP_TMOVOPIMOBCUSINCORMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                        bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVOPIMOBCUSINCORMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPIMOBCUSINCOR", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Lançamento de custo incorrido - F205");
  return w;
}

int TOKA_EMP_TMOVOPIMOBCUSINCORMGR::GetOrdemCustoLancamento(int prEmp, int, int, int, int prQtd) {
  return PrimeiraChaveReservada("OpImobCusIncor", prEmp, prQtd);
}

TOKA_EMP_TMOVOPIMOBCUSORCAMGR* TOKA_EMP_TMOVOPIMOBCUSORCAMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                     bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVOPIMOBCUSORCAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPIMOBCUSORCA", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Lançamento de custo orçado - F210");
  return w;
}

int TOKA_EMP_TMOVOPIMOBCUSORCAMGR::GetOrdemCustoLancamento(int prEmp, int, int, int, int prQtd) {
  return PrimeiraChaveReservada("OpImobCusOrca", prEmp, prQtd);
}

TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR* TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                                  bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TMOVOPIMOBI_F200_PG", prCad, prIntegracao));
}

}  // namespace escrita
