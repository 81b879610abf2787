// The ICMS anticipation of imported incoming lines by the rule of Paraná and its neighbours: the
// conditions of a line and the row handed to the anticipation writer.

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"
#include "entries/sped/uOKA_INT_TSPEDICMSCONFPADRAODBMGR.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoMovProAntecipacao_ {
bool LigadoAnt(TDAOFactory* D, const TColunaDAO& c) {
  return D && D->FindField(c) && CampoTextoIgual(D, c, "TRUE");
}
// A flag of a boolean column (or of a "TRUE"/"FALSE" text one).
bool LigadoBool(TDAOFactory* D, const TColunaDAO& c) {
  if (!D || !D->FindField(c)) return false;
  const std::string v = UpperCase(Trim(TDAOFactory::CampoTexto(D, c)));
  return v == "TRUE" || v == "1" || v == "-1" || v == "T";
}
}  // namespace uImportacaoMovProAntecipacao_

using namespace uImportacaoMovProAntecipacao_;

bool TImportacaoMovProEnt::LancarAntecipacaoPR() {
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  TDAOFactory* E = GetEmpresa();
  if (!S || !E) return false;
  TDAOFactory* N = Natureza(S->GetCodNatLay());
  if (!N || TDAOFactory::CampoInteiro(E, "BDANTECIPICMS"_dao) != 0 || !LigadoAnt(E, "BDANTECIPAIMPOSTO"_dao)) return false;
  // The calculation flag of the company's integration parameters, read once per company.
  auto it = FCalcAntICMS.find(FCodEmpLay);
  if (it == FCalcAntICMS.end()) {
    std::unique_ptr<TSQLMGR> Q(TSQLMGR::CreateMgr(nullptr));
    TTextoSQL w("select BDCALCANTICMS from VW_OKA_BASE_TEMPPARINTEG where BDCODEMP = ");
    w << FCodEmpLay;
    Q->CommandText(w.Texto());
    it = FCalcAntICMS.emplace(FCodEmpLay, !Q->IsEmpty() && LigadoAnt(Q.get(), "BDCALCANTICMS"_dao)).first;
  }
  if (!it->second || S->GetVlrContabLay() <= Currency() || !LigadoAnt(N, "BDANTICMS"_dao)) return false;
  // A rate not given never applies; a rate of 0 only with an ICMS value of 0.
  return FAliqICMSLay > Currency() || (FAliqICMSLay == Currency() && FValor_SetVlrICMSLay == Currency());
}

void TImportacaoMovProEnt::SetAntecipacaoPR() {
  TImportacaoAntecipacaoPR* A = FAntecipacaoPR;
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  if (!A || !S) return;
  if (auto* I = dynamic_cast<TLancamentoItemEntradaMGR*>(FDAOMovProd->GetParent()); I && I->GetAntecipacaoPR())
    if (auto* D = dynamic_cast<TOKA_EMP_TMOVENTANTPRMGR*>(I->GetAntecipacaoPR())) A->SetDAOAntecipacao(D);
  A->Inicializa();
  A->SetCodEmpLay(FCodEmpLay);
  A->SetChaveLay(FChaveLay);
  A->SetOrdemLay(FOrdemLay);
  A->SetBaseAntLay(FBCICMSLay.ToDouble());
  A->SetAliqOrigemLay(FAliqICMSLay.ToDouble());
  A->SetVlrAntLay(FValor_SetVlrICMSLay.ToDouble());
  A->SetUFEMP(TDAOFactory::CampoTexto(GetEmpresa(), "BDSIGLAUF"));
  TDAOFactory* H = Cabecalho();
  if (auto* HE = dynamic_cast<TLancamentoPadraoMGR*>(H); HE && !HE->IsEmpty())
    if (TDAOFactory* T = HE->GetDAOTerceiros(); T && T->Active() && !T->IsEmpty() && T->FindField("BDUFLAYOUT"_dao))
      A->SetUFTer(TDAOFactory::CampoTexto(T, "BDUFLAYOUT"_dao));
  A->SetValorProduto(S->GetVlrContabLay().ToDouble());
  if (H && H->FindField("BDDATAEMISSAO"_dao) && !H->FieldByName("BDDATAEMISSAO"_dao).IsNull())
    A->SetDataEmissao(H->FieldByName("BDDATAEMISSAO"_dao).AsDateTime());
  A->FOrigemCST = FOrigemCST;
  A->SetRegistro();
}

// ---- PIS/COFINS adjustment of returns ------------------------------------------------------------

bool TImportacaoMovProEnt::VerificaParametroDevolucao(int prCodNat) {
  // Each query object opens its text again only when the text changes (once per company, per nature).
  auto wAbre = [this](TSQLMGR*& prQ, const std::string& prTexto, bool prCompetencia) {
    if (!prQ) prQ = TSQLMGR::CreateMgr(this);
    if (prQ->GetCommandText() == prTexto) return;
    if (prCompetencia) prQ->SetCompentencia(TAmbiente::GetReferenciaAtual());
    prQ->CommandText(prTexto);
  };
  TTextoSQL w("select BDINCTRIB+1 as BDCONFINCTRIB, BDCREDITODEV from VW_INT_SPEDPISCOFINS_REF where BDCODEMP = ");
  w << FCodEmpLay;
  wAbre(FConfPisCofinsDev, w.Texto(), true);
  TSQLMGR* C = FConfPisCofinsDev;
  if (C->IsEmpty() || TDAOFactory::CampoInteiro(C, "BDCONFINCTRIB"_dao) != 2 || !LigadoBool(C, "BDCREDITODEV"_dao)) return false;
  TTextoSQL n("select BDDEVOL from OKA_BASE_TNATOP where BDCODNAT = ");
  n << prCodNat;
  wAbre(FNatDevolucao, n.Texto(), false);
  return !FNatDevolucao->IsEmpty() && LigadoAnt(FNatDevolucao, "BDDEVOL"_dao);
}

void TImportacaoMovProEnt::SetAjusteAutomaticoM220620(int prNumDoc, int prCodEmp, const std::string& prNomeTer,
                                                       const std::string& prSerie, TDateTime prData) {
  TOKA_EMP_TAJUAPUPCM220620MGR* A = FDAOAjusteM220620;
  TTOL_OKA_EMP_TAJUENTAPUPCM220620* V = FDAOVinculoM220620;
  auto* S = dynamic_cast<TImportacaoItemLancamentoEntrada*>(ItemEntSai());
  if (!A || !V || !S) return;
  TDAOFactory* I = S->GetDAOItem();
  if (TDAOFactory* H = Cabecalho(); I && H && !H->IsEmpty() && H->FindField("bdCODSITNF"_dao) &&
                                    TVerificaoNotasCanceladas::IsCancelada(TDAOFactory::CampoInteiro(H, "bdCODSITNF"_dao)))
    return;
  const int wNatItem = I && !I->IsEmpty() && I->FindField("BDCODNAT"_dao) ? TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao) : 0;
  const int wNat = wNatItem > 0 ? wNatItem : FCodNatLay;
  const Currency wPIS = FValor_SetVlrPISLay > Currency() ? FValor_SetVlrPISLay : Currency();
  const Currency wCOF = FValor_SetVlrCofinsLay > Currency() ? FValor_SetVlrCofinsLay : Currency();
  if (!S->getNaturezaDevolucao(wNat, prCodEmp) || !VerificaParametroDevolucao(wNat) ||
      !(wPIS > Currency() || wCOF > Currency()))
    return;
  const std::string wCST = Trim(FCSTPISLay);
  if (wCST != "50" && wCST != "98") return;
  const Currency wAliqPIS = FValor_SetAliqPISLay > Currency() ? FValor_SetAliqPISLay : Currency();
  const Currency wAliqCOF = FValor_SetAliqCofinsLay > Currency() ? FValor_SetAliqCofinsLay : Currency();
  const int wCodigo = wAliqPIS == Currency::Parse("0.65") ? 7 : 8;
  const std::string wDoc = std::to_string(prNumDoc);
  // The adjustment of the same entry too (its rows carry the entry's key until the review gives them
  // their own): two suppliers' returns of one number stay apart.
  const std::string wMestre = A->GetMasterFields();
  A->SetMasterFields("");
  bool wAchou = false;
  for (A->First(); !A->Eof(); A->Next()) {
    if (A->GetCODEMP() != FCodEmpLay || A->GetCHAVE() != FChaveLay || Trim(A->GetNUMERODOC()) != wDoc ||
        A->GetCODCSOCIAL() != wCodigo || A->GetALIQPIS() != wAliqPIS || A->GetALIQCOFINS() != wAliqCOF)
      continue;
    wAchou = true;
    A->Edit();
    A->SetVLRAJUPIS(A->GetVLRAJUPIS() + wPIS);
    A->SetVLRAJUCOFINS(A->GetVLRAJUCOFINS() + wCOF);
    A->Post();
    break;
  }
  if (!wAchou) {
    const int wRef = YearOf(prData) * 100 + MonthOf(prData);
    const int wLocal = A->RecordCount() + 1;
    A->Append();
    A->SetCODEMP(FCodEmpLay);
    A->SetCHAVE(FChaveLay);
    A->FieldByName("BDCODAJUEFDC"_dao).SetAsInteger(6);
    A->SetCODCSOCIAL(wCodigo);
    A->FieldByName("BDREFERENCIA"_dao).SetAsInteger(wRef);
    A->FieldByName("BDALIQPIS"_dao).SetAsCurrency(wAliqPIS);
    A->FieldByName("BDALIQCOFINS"_dao).SetAsCurrency(wAliqCOF);
    A->FieldByName("BDTIPOAJUSTE"_dao).SetAsInteger(0);
    A->SetNUMERODOC(wDoc);
    A->FieldByName("BDDATAREF"_dao).SetAsDateTime(prData);
    A->FieldByName("BDDESCRICAO"_dao).SetAsString("Empresa " + std::to_string(FCodEmpLay) +
                                              " - ajuste referente nota de devolução NF-e " + wDoc + " série " + prSerie +
                                              " - " + prNomeTer);
    A->FieldByName("BDVLRAJUPIS"_dao).SetAsCurrency(wPIS);
    A->FieldByName("BDVLRAJUCOFINS"_dao).SetAsCurrency(wCOF);
    A->FieldByName("BDCODTIPO"_dao).SetAsInteger(142);
    A->SetCHAVE220(wLocal);
    A->Post();
    V->Append();
    V->SetCODEMP(FCodEmpLay);
    V->SetCHAVE(FChaveLay);
    V->SetCHAVEM220620(wLocal);
    V->SetREFERENCIA(wRef);
    V->Post();
  }
  A->SetMasterFields(wMestre);
}

// ---- ordinary anticipation ---------------------------------------------------------------------

void TImportacaoMovProEnt::SetAntecipacaoImpostoProduto() {
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  TDAOFactory* E = GetEmpresa();
  if (!S || !E || !LigadoAnt(E, "BDANTECIPAIMPOSTO"_dao) || TDAOFactory::CampoInteiro(E, "BDANTECIPICMS"_dao) != 1) return;
  TDAOFactory* N = Natureza(S->GetCodNatLay());
  if (!N || !LigadoAnt(N, "BDANTICMS"_dao)) return;
  TOKA_EMP_TMOVENTANTIMPMGR* D = FDAOAntImposto;
  auto* I = dynamic_cast<TLancamentoItemEntradaMGR*>(FDAOMovProd ? FDAOMovProd->GetParent() : nullptr);
  if (!D && I) D = dynamic_cast<TOKA_EMP_TMOVENTANTIMPMGR*>(I->GetOKA_EMP_TMOVENTANTIMPMGR());
  if (!D) return;
  if (!FAntecipacaoImposto) FAntecipacaoImposto = new TImportacaoAntecipacaoImposto(this);
  TImportacaoAntecipacaoImposto* A = FAntecipacaoImposto;
  A->SetDAOAntImposto(D);
  A->InicializaVariaveis();
  A->SetCODEMP_Lay(FCodEmpLay);
  A->SetCHAVE_Lay(FChaveLay);
  A->SetORDEM_Lay(FOrdemLay);
  const int wNatItem = I && !I->IsEmpty() && I->FindField("BDCODNAT"_dao) ? TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao) : 0;
  A->SetCODNAT(wNatItem > 0 ? wNatItem : FCodNatLay);
  // Merchandise: the accounting value without the original IPI, and without the freight when the
  // company adds the freight to it.
  Currency wMerc = S->GetVlrContabLay();
  if (S->GetVlrOriginalIPI() > Currency(-1)) wMerc -= S->GetVlrOriginalIPI();
  if (LigadoAnt(E, "BDSOMFREVLRCONTAB"_dao)) wMerc -= S->GetVlrFrete();
  A->SetVLRMERC_Lay(wMerc.ToDouble());
  const Currency wIPI = S->GetVlrIPILay() == Currency() ? S->GetVlrOriginalIPI() : S->GetVlrIPILay();
  A->SetVLRIPI_Lay(wIPI.ToDouble());
  A->SetVLRFRETE_Lay(S->GetVlrFrete().ToDouble());
  A->SetALIQORIGEM_Lay(FAliqICMSLay.ToDouble());
  A->SetICMSORIGEM_Lay(FValor_SetVlrICMSLay.ToDouble());
  A->SetUFEMP(TDAOFactory::CampoTexto(E, "BDSIGLAUF"_dao));
  TDAOFactory* H = Cabecalho();
  if (H && !H->IsEmpty() && H->FindField("BDDATAEMISSAO"_dao) && !H->FieldByName("BDDATAEMISSAO"_dao).IsNull())
    A->SetDataEmissao(H->FieldByName("BDDATAEMISSAO"_dao).AsDateTime());
  const int wCodTer = H && !H->IsEmpty() && H->FindField("BDCODTER"_dao) ? TDAOFactory::CampoInteiro(H, "BDCODTER"_dao) : 0;
  if (Trim(FCNPJTerLay) != "#" && !Trim(FCNPJTerLay).empty())
    A->SetCNPJTER(FCNPJTerLay);
  else if (wCodTer > 0)
    A->SetCODTER(wCodTer);
  // The participant's state as the header's participant registry has it.
  if (auto* HE = dynamic_cast<TLancamentoPadraoMGR*>(H); HE && wCodTer != 0)
    if (TDAOFactory* T = HE->GetDAOTerceiros(); T && T->Active() && T->FindField("BDUFLAYOUT"_dao) &&
                                                T->SearchKey("BDCODTER", {Variant(wCodTer)}))
      A->SetUFTER(TDAOFactory::CampoTexto(T, "BDUFLAYOUT"_dao));
  A->SetRegistro();
}

// ---- C177 completion of incoming lines (Pernambuco) ------------------------------------------------

namespace uImportacaoMovProAntecipacao_ {

bool ProdutoLigadoC177(const Variant& prValor) { return !prValor.IsNull() && UpperCase(Trim(prValor.AsString())) == "TRUE"; }

// Shows every row its manager holds while alive, whatever the parent's current row.
struct TTodasLinhasC177 {
  TDAOFactory* D;
  bool Antes;
  explicit TTodasLinhasC177(TDAOFactory* prDAO) : D(prDAO), Antes(prDAO->GetLigacaoMestreSuspensa()) {
    D->SetLigacaoMestreSuspensa(true);
  }
  ~TTodasLinhasC177() { D->SetLigacaoMestreSuspensa(Antes); }
};

}  // namespace uImportacaoMovProAntecipacao_

void TImportacaoMovProEnt::InsereInformacoesC177PE() {
  TImportacaoMovProPadrao::InsereInformacoesC177PE();
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  TOKA_EMP_TMOVPROPADRAOC177MGR* C = P ? P->GetDAOC177() : nullptr;
  if (!P || !C || !P->Active() || !C->Active() || C->IsEmpty() || C->GetAplicouPlanoC177()) return;
  TTodasLinhasC177 wTodasP(P), wTodasC(C);
  TDAOFactory* H = P->GetParent() ? P->GetParent()->GetParent() : nullptr;
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  const int wRecNo = P->GetRecNo();
  for (P->First(); !P->Eof(); P->Next()) {
    const int wEmp = TDAOFactory::CampoInteiro(P, "BDCODEMP"_dao), wChave = TDAOFactory::CampoInteiro(P, "BDCHAVE"_dao),
              wOrdem = TDAOFactory::CampoInteiro(P, "BDORDEM"_dao), wOrdemPro = TDAOFactory::CampoInteiro(P, "BDORDEMPRO"_dao);
    // The C177 rows of the line.
    std::vector<int> wLinhasC177;
    for (C->First(); !C->Eof(); C->Next())
      if (TDAOFactory::CampoInteiro(C, "BDCODEMP"_dao) == wEmp && TDAOFactory::CampoInteiro(C, "BDCHAVE"_dao) == wChave &&
          TDAOFactory::CampoInteiro(C, "BDORDEM"_dao) == wOrdem && TDAOFactory::CampoInteiro(C, "BDORDEMPRO"_dao) == wOrdemPro)
        wLinhasC177.push_back(C->GetRecNo());
    if (wLinhasC177.empty()) continue;
    // The product: by the line's link code among the registry's exit codes, else by its code.
    std::vector<std::vector<Variant>> wProd;
    for (const char* wColuna : {"BDCODSAIDA", "BDCODPROD"}) {
      const std::string wCodigo = Trim(TDAOFactory::CampoTexto(P, wColuna == std::string("BDCODSAIDA") ? "BDCODPRODVINC" : "BDCODPROD"));
      if (wCodigo.empty()) continue;
      TTextoSQL w("SELECT BDCODITEMGIAF, BDPRODINCENTIVADO, BDINCENTIVOTRANSP, BDOPEDIFIMPORTACAO FROM TCADPRO_VINC WHERE BDCODEMP = ");
      w << wEmp << " AND ";
      w.Identificador(wColuna);
      w << " = ";
      w.Literal(wCodigo);
      wProd = wCon.ConsultaSQL(w.Texto());
      if (!wProd.empty()) break;
    }
    if (wProd.empty()) continue;
    const int wGiaf = wProd[0][0].IsNull() ? 0 : wProd[0][0].AsInteger();
    std::string wCod56, wDesc56;
    if (wGiaf > 0) {
      TTextoSQL w("SELECT BDCODINFAD56, BDDESCRICAO FROM OKA_BASE_TTABINFAD56 WHERE BDORDEM56 = ");
      w << wGiaf;
      const auto t = wCon.ConsultaSQL(w.Texto());
      if (!t.empty()) {
        wCod56 = Trim(t[0][0].AsStringDef());
        wDesc56 = t[0][1].AsStringDef();
      }
    }
    // The reference month of the line's own entry.
    std::string wRef;
    if (H && H->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)}) && H->FindField("BDDATAEMISSAO"_dao) &&
        !H->FieldByName("BDDATAEMISSAO"_dao).IsNull()) {
      const TDateTime d = H->FieldByName("BDDATAEMISSAO"_dao).AsDateTime();
      wRef = std::to_string(YearOf(d) * 100 + MonthOf(d));
    }
    if (!TOKA_INT_TSPEDICMSCONFPADRAOMGR::VerificaConfCodAju(wCod56, wRef, std::to_string(wEmp))) continue;
    // The line's own nature (each line of the run has its own) and situation.
    const std::string wNat = std::to_string(TDAOFactory::CampoInteiro(P, "BDCODNAT"_dao));
    // The line's situation as text: the working column when the line carries it, else the text of
    // its situation code (stored lines carry only the code).
    std::string wCST = Trim(TDAOFactory::CampoTexto(P, "BDCSTICMS"_dao));
    if (wCST.empty() && TDAOFactory::CampoInteiro(P, "BDCODCSTICMS"_dao) > 0) {
      TTextoSQL w("SELECT BDCSTICMS FROM OKA_BASE_TTABCSTICMS WHERE BDCODCSTICMS = ");
      w << TDAOFactory::CampoInteiro(P, "BDCODCSTICMS"_dao);
      wCST = Trim(wCon.ValorSQL(w.Texto()).AsStringDef());
    }
    Currency wOriginal = P->FindField("BDVLRORIGINALITEM"_dao) && !P->FieldByName("BDVLRORIGINALITEM"_dao).IsNull()
                             ? P->FieldByName("BDVLRORIGINALITEM"_dao).AsCurrency()
                             : Currency(-1);
    // A line without its original value compares with its own value.
    if (wOriginal <= Currency() && P->FindField("BDVLRITEM"_dao) && !P->FieldByName("BDVLRITEM"_dao).IsNull())
      wOriginal = P->FieldByName("BDVLRITEM"_dao).AsCurrency();
    for (int r : wLinhasC177) {
      if (C->GetAplicouPlanoC177()) break;
      C->SetRecNo(r);
      C->Edit();
      C->SetOPEINCENTIVADA(ProdutoLigadoC177(wProd[0][1]));
      if (wGiaf > 0) {
        if (TField* f = C->FindField("BDDESCCODINFAD"_dao)) f->SetAsString(wDesc56);
        if (TField* f = C->FindField("BDORDEM56"_dao)) f->SetAsInteger(wGiaf);
        C->SetCODINFAD(wGiaf);
      }
      C->SetINCENTIVOTRANSP(ProdutoLigadoC177(wProd[0][2]));
      const bool wDifImp = ProdutoLigadoC177(wProd[0][3]) && wCod56.rfind("PE03", 0) == 0 && (wCST == "151" || wCST == "190") &&
                           !wNat.empty() && wNat[0] == '3';
      C->SetOPEDIFIMPORTACAO(wDifImp);
      const Currency wDiferido(C->GetVLRDIFERIDO());
      if ((wDiferido > Currency() && !wDifImp) || wDiferido > wOriginal) C->SetVLRDIFERIDO(0.0);
      C->Post();
    }
  }
  if (wRecNo >= 1 && wRecNo <= P->RecordCount()) P->SetRecNo(wRecNo);
}

void TImportacaoMovProSai::InsereInformacoesC177PE() {
  TImportacaoMovProPadrao::InsereInformacoesC177PE();
  TOKA_EMP_TMOVPROPADRAOC177MGR* C = FDAOMovProd ? FDAOMovProd->GetDAOC177() : nullptr;
  if (!C || !C->GetHugeFileForTpIntegracao() || C->GetSessaoImp() <= 0) return;
  // The month of the current header (the procedure prefers each staged row's own exit).
  int wRef = FRefImp > 0 ? FRefImp : TAmbiente::GetReferenciaAtual();
  TDAOFactory* H = FDAOMovProd->GetParent() ? FDAOMovProd->GetParent()->GetParent() : nullptr;
  if (H && H->Active() && !H->IsEmpty() && H->FindField("BDDATAEMISSAO"_dao) && !H->FieldByName("BDDATAEMISSAO"_dao).IsNull()) {
    const TDateTime d = H->FieldByName("BDDATAEMISSAO"_dao).AsDateTime();
    wRef = YearOf(d) * 100 + MonthOf(d);
  }
  TTextoSQL w("EXECUTE PROCEDURE SP_ATUALIZAR_TMP_C177_GIAF(");
  // The product registry is not staged in a session here: its session is 0.
  w << C->GetSessaoImp() << ", 0, " << wRef << ")";
  TSQLMGRDoPool wSQL;
  wSQL->CommandText(w.Texto(), eaExecute);
}

}  // namespace escrita
