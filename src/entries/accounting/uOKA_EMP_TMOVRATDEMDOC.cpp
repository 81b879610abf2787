/*
 * Proposes, checks and posts the apportionment of an entry that acts as its own single item.
 * GetPreRateio asks the base manager for the accounts of the main entry and of each deduction
 * above zero, then either appends credit lines or totals what the user's lines must add up to.
 * ExecutaContabilizacao lets the base post the held lines, then hands their debit side to the
 * cost-centre manager that CreateMgr attached. These lookups rely on the plan loaded by the base
 * step, so that step comes first.
 */
#include "entries/accounting/uOKA_EMP_TMOVRATDEMDOC.h"

#include "core/uClasses_YK.h"
#include "platform/kvt/Inconsistencias_KVT.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

void TOKA_EMP_TMOVRATCCDEMDOCMGR::getCCRatBanco(int prcodemp, int prchave) {
  FLinhas.clear();
  SetEmpresa(prcodemp);
  SetBDChave(prchave);
  TTextoSQL w("select BDORDEMCC, BDCODCENTRO, BDDEBCRED, BDVALOR, BDPERCENTUAL from OKA_EMP_TMOVRATCCDEMDOC "
              "where bdcodemp = ");
  w << prcodemp << " and bdchave = " << prchave << " order by BDORDEM, BDORDEMRAT, BDORDEMCC";
  for (const auto& r : FConexao.ConsultaSQL(w.Texto())) {
    TOKA_EMP_TMOVCCPADRAO l;
    l.BDCODEMP = prcodemp;
    l.BDCHAVE = prchave;
    l.BDORDEMCC = r[0].IsNull() ? 0 : static_cast<int>(r[0].AsInt64Def());
    l.BDCODCENTRO = r[1].IsNull() ? 0 : static_cast<int>(r[1].AsInt64Def());
    const std::string wLado = r[2].AsStringDef();
    // The side may be stored as a digit or a letter: 2 and C become credit, and whatever else
    // comes back becomes debit.
    l.BDDEBCRED = wLado == "2" || wLado == "C" ? 'C' : 'D';
    if (!r[3].IsNull()) l.BDVALOR = r[3].AsCurrency();
    if (!r[4].IsNull()) l.BDPERCENTUAL = r[4].AsCurrency();
    FLinhas.push_back(l);
  }
}

TOKA_EMP_TMOVRATDEMDOCMGR* TOKA_EMP_TMOVRATDEMDOCMGR::CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao) {
  auto* wMgr = new TOKA_EMP_TMOVRATDEMDOCMGR(prOwner, prConexao);
  wMgr->SetOKA_EMP_TMOVRATCCPADRAO(new TOKA_EMP_TMOVRATCCDEMDOCMGR(prOwner, prConexao));
  return wMgr;
}

void TOKA_EMP_TMOVRATDEMDOCMGR::GetPreRateio(bool prValidarLancamento) {
  TOKA_EMP_TMOVRATPADRAOMGR::GetPreRateio(prValidarLancamento);
  const TConf_Online_Lista wEnt = GetContas("ENT", ttoLan, FCondPgto, FDataLan);
  if (prValidarLancamento) {
    // The credits must close on the debit: for 1000.00 with a discount of 50.00 and IR of 15.00,
    // the net credit is 935.00, and the loop below adds 50.00 and 15.00 to reach 1000.00.
    const Currency wLiquido =
        FVALCONT - FDESCONTO - FRETPIS - FRETCOFINS - FRETCS - FFUNRURAL - FROYALTIES - FRETIR - FRETISS - FRETINSS;
    SetLanPreRateio('D', wEnt, FVALCONT, FDataLan, true);
    SetLanPreRateio('C', wEnt, wLiquido, FDataLan, true);
  }
  struct TDeducao {
    Currency Valor;
    const char* Formula;
    TTipoOnlineNat Tipo;
  };
  const TDeducao wDeducoes[] = {
      {FDESCONTO, "ENTDESC", ttoDESC},          {FRETPIS, "ENTRETPIS", ttoRETPIS},
      {FRETCOFINS, "ENTRETCOFINS", ttoRETCOF},  {FRETCS, "ENTRETCS", ttoRETCS},
      {FFUNRURAL, "ENTRETFUNRURAL", ttoFUNRURAL}, {FROYALTIES, "ENTROYALTIES", ttoROYALTIES},
      {FRETIR, "ENTRETIR", ttoRETIR},           {FRETISS, "ENTRETISS", ttoRETISS},
      {FRETINSS, "ENTRETINSS", ttoRETINSS},
  };
  for (const auto& d : wDeducoes) {
    if (d.Valor <= Currency()) continue;
    // A discount uses the nature's formula only when the company's integration type asks for it;
    // otherwise ENTDESC applies.
    const TConf_Online_Lista c = d.Tipo == ttoDESC && FTipoIntImp.FTIPOINTDESCONTO == tiNotaCFOPDesc
                                     ? GetContasNatureza(ttoDESCNAT, FCondPgto, FDataLan)
                                     : GetContas(d.Formula, d.Tipo, FCondPgto, FDataLan);
    SetLanPreRateio('C', c, d.Valor, FDataLan, prValidarLancamento);
  }
  if (prValidarLancamento) ValidateOK();
}

int TOKA_EMP_TMOVRATDEMDOCMGR::ExecutaContabilizacao(int prTerProvD, int prTerProvC, TContabilizacaoMGR& prContab) {
  const int wQtd = TOKA_EMP_TMOVRATPADRAOMGR::ExecutaContabilizacao(prTerProvD, prTerProvC, prContab);
  // Reads the postings that the base call has just recorded in FChavesOnline, so it cannot come
  // before it.
  SetDadosCC('D', prContab);
  return wQtd;
}

std::string TOKA_EMP_TMOVRATDEMDOCMGR::GetFormulaNatureza(TTipoOnlineNat prTipo, int prCondPgto) const {
  return TFormulasNatDemDocOnline::GetFormulasNatOnline(prTipo, prCondPgto);
}

void TOKA_EMP_TMOVRATDEMDOCMGR::AddInconsistenciaContas(const TConf_Online_Lista& prContas, TTipoOnlineNat) {
  if (!FInconsistenciasItens || prContas.wDebitoProv > 0 || prContas.wCreditoProv > 0) return;
  FInconsistenciasItens->Add_Erro_Contabil("Conta(s) da fórmula " + prContas.wFormulaBusca +
                                               " não informada(s) para configuração do plano on-line da empresa",
                                           FPlanoOnline, prContas.wClassifBusca);
}

}  // namespace escrita
