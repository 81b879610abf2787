/*
 * Keeps the C177 complement of a product line in step between a table row, the host screen and the
 * import grid. The common manager moves the shared columns in SetDados and CarregarDados and calls
 * SetDadosAdc and CarregaDadosAdc for the columns that differ between incoming and outgoing lines.
 * Both CreateMgr functions build their manager through CriaC177, which picks in-memory or import
 * mode. During imports TImportacaoLancamentoC177 collects the values of one line and appends them
 * through the manager it was given; ClickC177 later shows those rows for a chosen line.
 */
#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TMOVPROPADRAOC177_ {

// In memory without an order column outside imports (the key comes from the product line).
template <class T>
T* CriaC177(TComponent* prOwner, const char* prTabela, bool prCad, bool prIntegracao, bool prHuge,
            const char* prColunasImportacao) {
  const TLigacaoTabela l =
      LigacaoTabela(prTabela, prCad, prIntegracao, prHuge, "", std::string("tb") + prTabela, 2000);
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, l.DataModule, l.DataSet, l.Tabela, 0,
                                    prIntegracao ? tpIntegracao : tpMemory, "");
  // Tests the flag returned by LigacaoTabela, not prHuge. A staged manager gets its packet size
  // here and skips the select below.
  if (l.HugeFile) w->ConfiguraHugeFileForTpIntegracao(l.Pacote);
  w->SetTipoAgregacaoTreeView(2);
  // prColunasImportacao is used only in this select. Its null casts give the result typed columns
  // that start out null.
  if (prIntegracao && !l.HugeFile)
    w->CommandText(std::string("select c.*, ") + prColunasImportacao + " from " + prTabela +
                   " c where c.bdCODEMP is null");
  return w;
}

// A missing edit counts as 0, which fails the "above 0" tests in SetDados and so leaves the column
// as it is.
double ValorEdit(const TEdit_Numerico_Padrao_KVT* prEdit) { return prEdit ? prEdit->GetValor() : 0.0; }

}  // namespace uOKA_EMP_TMOVPROPADRAOC177_

using namespace uOKA_EMP_TMOVPROPADRAOC177_;

// The seal and information-code edits are cleared here, so the screen has to attach them after
// this call.
bool TOKA_EMP_TMOVPROPADRAOC177MGR::Inicializa() {
  TOKA_EMP_TMOVPROPADRAOC177::Inicializa();
  FCODSELOIPI_MGR = FCODINFAD_MGR = nullptr;
  FQTDSELOIPI_MGR = nullptr;
  FAplicouPlanoC177 = false;
  return true;
}

void TOKA_EMP_TMOVPROPADRAOC177MGR::SetDados() {
  // A row already being inserted or edited is left in that state, so the values below go into it.
  if (FState == sdBrowserDAO || FState == sdNoneDAO) {
    if (IsEmpty() || GetRecNo() < 1)
      Append();
    else
      Edit();
  }
  if (FEditCODEMP) FieldByName("BDCODEMP").SetAsVariant(GetValorEdit(FEditCODEMP));
  SetCHAVE(GetInteiroEdit(FEditCHAVE, 0));
  SetORDEM(GetInteiroEdit(FEditORDEM, 0));
  SetORDEMPRO(GetInteiroEdit(FEditORDEMPRO, 0));
  if (const int wSelo = GetInteiroEdit(FCODSELOIPI_MGR, 0); wSelo > 0) SetCODSELOIPI(wSelo);
  // The cast drops decimals: 12.7 is stored as 12.
  if (const double wQtd = ValorEdit(FQTDSELOIPI_MGR); wQtd > 0) SetQTDSELOIPI(static_cast<int>(wQtd));
  const bool wIncentivada = FOpeIncentivada_MGR && FOpeIncentivada_MGR->Checked();
  SetOPEINCENTIVADA(wIncentivada);
  // Three cases: with the box unchecked or absent, 1 replaces whatever code the edit shows, so 5
  // on screen still stores 1; checked with a code above 0 stores that code; checked without one
  // leaves the column alone.
  if (!wIncentivada)
    SetCODINFAD(1);
  else if (const int wInfAd = GetInteiroEdit(FCODINFAD_MGR, 0); wInfAd > 0)
    SetCODINFAD(wInfAd);
  SetINCENTIVOTRANSP(FIncentivoTransp_MGR && FIncentivoTransp_MGR->Checked());
  if (const double wPerc = ValorEdit(FPercentual_MGR); wPerc > 0) SetPERCREDPRESUMIDO(wPerc);
  // Must come before Post so that the side columns are saved in the same row.
  SetDadosAdc();
  Post();
}

void TOKA_EMP_TMOVPROPADRAOC177MGR::CarregarDados() {
  if (IsEmpty() || GetRecNo() < 1 || FState == sdInsertDAO) return;
  if (GetCODSELOIPI() > 0) {
    // The value goes in first because SearchEdit receives only the edit.
    SetValorEdit(FCODSELOIPI_MGR, GetCODSELOIPI());
    SearchEdit(FCODSELOIPI_MGR);
  }
  if (GetQTDSELOIPI() > 0 && FQTDSELOIPI_MGR) FQTDSELOIPI_MGR->SetVale(Currency(GetQTDSELOIPI()));
  if (GetCODINFAD() > 0) {
    SetValorEdit(FCODINFAD_MGR, GetCODINFAD());
    SearchEdit(FCODINFAD_MGR);
  }
  // The boxes are set for false as well, which clears an old tick, whereas the codes and amounts
  // are copied only when above 0.
  if (FOpeIncentivada_MGR) FOpeIncentivada_MGR->SetChecked(GetOPEINCENTIVADA());
  if (FIncentivoTransp_MGR) FIncentivoTransp_MGR->SetChecked(GetINCENTIVOTRANSP());
  if (GetPERCREDPRESUMIDO() > 0 && FPercentual_MGR) FPercentual_MGR->SetVale(Currency(GetPERCREDPRESUMIDO()));
  CarregaDadosAdc();
  // Has to follow CarregaDadosAdc, which sets this box from the row. It only enables the box and
  // never disables it.
  if (FOpeImportacao_MGR && FOpeImportacao_MGR->Checked()) FOpeImportacao_MGR->SetEnabled(true);
}

void TOKA_EMP_TMOVPROPADRAOC177MGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosSpedC177");
  TOKA_EMP_TMOVPROPADRAOC177::Show(prSender);
}

void TOKA_EMP_TMOVPROPADRAOC177MGR::ShowGridImportacao(TComponent* prSender) {
  if (RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_C177", prSender, {TObjetoTela(this)});
}

void TOKA_EMP_TMOVPROPADRAOC177MGR::ClickC177(TComponent* prSender, TDAOFactory* prMaster) {
  // The cast accepts the incoming or the outgoing manager and gives null for anything else.
  auto* w = prMaster ? dynamic_cast<TOKA_EMP_TMOVPROPADRAOC177MGR*>(prMaster->GetDaoAgregado(StaticClassName()))
                     : nullptr;
  // A non-null w implies a non-null prMaster, so the order of the two tests matters.
  if (!w || prMaster->RecordCount() == 0) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  // The month is cut from the issue date by position: 2024-03-15 gives 2024 and 03, cast to
  // 202403. FIRST 1 keeps the subquery to a single value when several exits match.
  if (w->GetHugeFileForTpIntegracao() && w->GetSessaoImp() > 0) {
    // The rows of the line, each with the reference month of its exit staged in the session.
    TTextoSQL wSQL(
        "SELECT c.*, (SELECT FIRST 1 CAST(SUBSTRING(s.bdDATAEMISSAO FROM 1 FOR 4)||SUBSTRING(s.bdDATAEMISSAO FROM 6 "
        "FOR 2) AS INTEGER) AS bdREFLAN FROM TMP_OKA_EMP_TMOVSAI_TEMP s WHERE s.bdCODEMP = c.bdCODEMP AND "
        "s.bdCHAVE = c.bdCHAVE AND s.bdSESSAO = c.bdSESSAO) AS bdREFLAN FROM ");
    wSQL.Identificador(w->GetTableName());
    // The session keeps rows of other imports out, and the four keys narrow the result to the
    // master's current line.
    wSQL << " c WHERE c.BDSESSAO = " << w->GetSessaoImp()
         << " AND c.BDCODEMP = " << prMaster->FieldByName("BDCODEMP").AsInteger()
         << " AND c.BDCHAVE = " << prMaster->FieldByName("BDCHAVE").AsInteger()
         << " AND c.BDORDEM = " << prMaster->FieldByName("BDORDEM").AsInteger()
         << " AND c.BDORDEMPRO = " << prMaster->FieldByName("BDORDEMPRO").AsInteger();
    w->CommandText(wSQL.Texto());
  }
  // Otherwise the rows are those of the master's current line (a child of it).
  w->ShowGridImportacao(prSender);
}

TOKA_EMP_TMOVPROENTC177MGR* TOKA_EMP_TMOVPROENTC177MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                  bool) {
  return CriaC177<TOKA_EMP_TMOVPROENTC177MGR>(
      prOwner, "OKA_EMP_TMOVPROENTC177", prCad, prIntegracao, false,
      "cast(null as varchar(200)) as BDDESCCODINFAD, cast(null as varchar(200)) as BDDESCSELOIPI, "
      "cast(null as integer) as BDORDEM56");
}

void TOKA_EMP_TMOVPROENTC177MGR::SetDadosAdc() {
  // The same import box feeds a different column on each side: OPEDIFIMPORTACAO here,
  // SAIINCENTIVADAPORIMP for outgoing lines.
  SetOPEDIFIMPORTACAO(FOpeImportacao_MGR && FOpeImportacao_MGR->Checked());
  // Unlike the percentage in SetDados, 0 is written too, so emptying the amount resets the column.
  if (FVlrCred_MGR) SetVLRDIFERIDO(FVlrCred_MGR->GetValor());
}

void TOKA_EMP_TMOVPROENTC177MGR::CarregaDadosAdc() {
  if (FOpeImportacao_MGR) FOpeImportacao_MGR->SetChecked(GetOPEDIFIMPORTACAO());
  if (GetVLRDIFERIDO() > 0 && FVlrCred_MGR) FVlrCred_MGR->SetVale(Currency(GetVLRDIFERIDO()));
}

TOKA_EMP_TMOVPROSAIC177MGR* TOKA_EMP_TMOVPROSAIC177MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                  bool prHugeFileForTpIntegracao) {
  return CriaC177<TOKA_EMP_TMOVPROSAIC177MGR>(
      prOwner, "OKA_EMP_TMOVPROSAIC177", prCad, prIntegracao, prHugeFileForTpIntegracao,
      "cast(null as varchar(255)) as BDDESCSELOIPI, cast(null as integer) as BDORDEM56");
}

void TOKA_EMP_TMOVPROSAIC177MGR::SetDadosAdc() {
  SetSAIINCENTIVADAPORIMP(FOpeImportacao_MGR && FOpeImportacao_MGR->Checked());
  if (FVlrCred_MGR) SetVLRBASECREDPRESUMIDO(FVlrCred_MGR->GetValor());
}

void TOKA_EMP_TMOVPROSAIC177MGR::CarregaDadosAdc() {
  if (FOpeImportacao_MGR) FOpeImportacao_MGR->SetChecked(GetSAIINCENTIVADAPORIMP());
  if (GetVLRBASECREDPRESUMIDO() > 0 && FVlrCred_MGR) FVlrCred_MGR->SetVale(Currency(GetVLRBASECREDPRESUMIDO()));
}

// ---- Import writer -----------------------------------------------------------------------------

TImportacaoLancamentoC177::TImportacaoLancamentoC177(TComponent*) { InicializaVariaveis(); }

// SetRegistro does not call this, so a caller reusing the writer must do so between lines or the
// previous values carry over. The manager in FDao is kept.
void TImportacaoLancamentoC177::InicializaVariaveis() {
  FCodEmp = FChave = FOrdem = FOrdemPro = -1;
  FVlrDiferido = -1;
  FVlrBaseCredPresumido = -1;
}

void TImportacaoLancamentoC177::SetRegistro() {
  if (!FDao) return;
  FDao->Append();
  // ClickC177 filters staged rows by this session number, so a row without it would not be found.
  if (FDao->GetHugeFileForTpIntegracao()) FDao->SetSESSAO(FDao->GetSessaoImp());
  // 0 counts as a given key; only negative values leave the column unset.
  if (FCodEmp >= 0) FDao->SetCODEMP(FCodEmp);
  if (FChave >= 0) FDao->SetCHAVE(FChave);
  if (FOrdem >= 0) FDao->SetORDEM(FOrdem);
  if (FOrdemPro >= 0) FDao->SetORDEMPRO(FOrdemPro);
  // Each amount only on the side whose table has it.
  if (FVlrDiferido > Currency(-1) && FDao->FindField("BDVLRDIFERIDO")) FDao->SetVLRDIFERIDO(FVlrDiferido.ToDouble());
  // An amount of 0 passes, being above -1, and is written; FindField skips it where the table
  // lacks the column.
  if (FVlrBaseCredPresumido > Currency(-1) && FDao->FindField("BDVLRBASECREDPRESUMIDO"))
    FDao->SetVLRBASECREDPRESUMIDO(FVlrBaseCredPresumido.ToDouble());
  FDao->Post();
}

}  // namespace escrita
