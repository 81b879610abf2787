// The SPED complements of an imported NF-e: the C100 values of its totals with the DIFAL shares, the
// complementary information C110 with the referenced NF-e keys C113, the import operation C120 of
// an entry with an import declaration, and the Funrural row of a rural producer's note. The managers
// hang on the header managers of the run, so the review writes them with their headers. The medicine
// batches (C173) and the incentive detail (C177) of the product lines are satellites of the product-line
// managers; the run registers them as aggregates of their lines, so the entries' rows are written by
// the review with their lines (re-keyed with their headers) and the exits' rows are flushed to the
// session with each packet and copied by its commit.

#include <cmath>
#include <string>

#include "core/uClasses_YK.h"
#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"
#include "entries/items/uOKA_EMP_TOPMEDPADRAO.h"
#include "entries/sped/OKA_EMP_TMOVDOCFREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TMOVENTOPIMP.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/framework/ImportacaoMovEntFunRural.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uImportacaoC100Padrao.h"
#include "import/writers/uImportacaoC113Padrao.h"
#include "import/writers/uImportacaoMovEntC120.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportNFeSped_ {

Currency MoedaNo(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetNodeValueByName_Num(prNome) : Currency();
}

// Letters and digits only.
std::string SoAlfanumericos(const std::string& prTexto) {
  std::string r;
  for (char c : prTexto)
    if (std::isalnum(static_cast<unsigned char>(c))) r += c;
  return r;
}

// Every run of blanks as one blank.
std::string UmEspaco(const std::string& prTexto) {
  std::string r;
  for (char c : prTexto)
    if (!(c == ' ' && !r.empty() && r.back() == ' ')) r += c;
  return r;
}

// The text cut to the characters of the column when the dataset has it (prMax otherwise).
std::string CortaColuna(TDAOFactory* prDAO, const char* prColuna, const std::string& prTexto, size_t prMax) {
  TField* f = prDAO ? prDAO->FindField(prColuna) : nullptr;
  size_t n = prMax;
  if (f && f->Size() > 0 && static_cast<size_t>(f->Size()) < n) n = static_cast<size_t>(f->Size());
  return Trim(CortaTextoUtf8(prTexto, static_cast<int>(n)));
}

Currency Trunca(Currency prValor) {
  return Currency::FromRaw((prValor.Raw() / Currency::cScale) * Currency::cScale);
}

}  // namespace uXMLImportNFeSped_

using namespace uXMLImportNFeSped_;

void TXMLImportNFe::CriaDAOSped() {
  FStringListChavesNFEC113 = std::make_unique<TStringListChavesNFEOutrasInfo>();
  FCodConfICMSSped = -1;
  {
    TTextoSQL w("SELECT BDCODCONFICMSSPED FROM TEMPRESAS WHERE BDCODEMP = ");
    w << FCodEmp;
    const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
    if (!l.empty() && !l[0][0].IsNull()) FCodConfICMSSped = l[0][0].AsInteger();
  }
  auto wGuarda = [this](auto* prObjeto) {
    FCriadosSped.emplace_back(prObjeto);
    return prObjeto;
  };
  // Entries: the managers hang on the entry headers (the review writes them with their header).
  C100EntDAO = TOKA_EMP_TC100ENTMGR::CreateMgr(LancamentoEntradaDAO, true, true);
  LancamentoEntradaDAO->AddAggregateDAO(C100EntDAO);
  InfComEntDAO = TOKA_EMP_TMOVENTINFCOMMGR::CreateMGR(LancamentoEntradaDAO, true, false, true);
  LancamentoEntradaDAO->AddAggregateDAO(InfComEntDAO);
  OpImpEntDAO = TOKA_EMP_TMOVENTOPIMPMGR::CreateMGR(LancamentoEntradaDAO, true, true);
  LancamentoEntradaDAO->AddAggregateDAO(OpImpEntDAO);
  FunRuralEntDAO = TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(LancamentoEntradaDAO, true, true);
  LancamentoEntradaDAO->AddAggregateDAO(FunRuralEntDAO);
  // Exits: in the exits' import session, flushed with their headers.
  C100SaiDAO = TOKA_EMP_TC100SAIMGR::CreateMgr(LancamentoSaidaDAO, true, true, true);
  LancamentoSaidaDAO->AddAggregateDAO(C100SaiDAO);
  InfComSaiDAO = TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(LancamentoSaidaDAO, true, false, true, true);
  LancamentoSaidaDAO->AddAggregateDAO(InfComSaiDAO);
  // The registry of the descriptions, in its own import session (merged by the confirmation).
  LiberaInfComplementares();
  CadInfComDAO = TOKA_BASE_TCADINFCOMMGR::CreateMgr(this, false, true, true);
  CadInfComDAO->SetCodEmpImportacao(FCodEmp);
  FImportacaoInfComplementar = std::make_shared<TImportacaoInfComplementar>(CadInfComDAO);

  ImportacaoC100Ent = wGuarda(new TImportacaoC100Ent(this));
  ImportacaoC100Ent->SetDAOC100(C100EntDAO);
  ImportacaoC100Ent->SetDAOLancPadrao(LancamentoEntradaDAO);
  ImportacaoC100Sai = wGuarda(new TImportacaoC100Sai(this));
  ImportacaoC100Sai->SetDAOC100(C100SaiDAO);
  ImportacaoC100Sai->SetDAOLancPadrao(LancamentoSaidaDAO);
  ImportacaoC113Ent = wGuarda(new TImportacaoC113Ent(this));
  ImportacaoC113Ent->SetDAOC113(InfComEntDAO->GetDAODocumentoFiscal());
  ImportacaoC113Sai = wGuarda(new TImportacaoC113Sai(this));
  ImportacaoC113Sai->SetDAOC113(InfComSaiDAO->GetDAODocumentoFiscal());
  ImportacaoC120 = wGuarda(new TImportacaoMovEntC120(this));
  ImportacaoC120->SetDAOC120(OpImpEntDAO);
  ImportacaoC120->SetDAOLancPadrao(LancamentoEntradaDAO);
  ImportacaoFunRural = wGuarda(new TImportacaoMovEntFunRural(this));
  ImportacaoFunRural->SetDAOFunRuralC500(FunRuralEntDAO);
  ImportacaoFunRural->SetDAOLancPadrao(LancamentoEntradaDAO);
}

void TXMLImportNFe::SetDadosC100Nota() {
  if (FChaveNota <= 0 || !FNodeNF_InfNfe || !ImportacaoC100Ent) return;
  const bool wEntrada = FTipoNFe == tnEntrada;
  TLancamentoPadraoMGR* H = wEntrada ? static_cast<TLancamentoPadraoMGR*>(LancamentoEntradaDAO) : LancamentoSaidaDAO;
  if (!H || !H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)})) return;
  // The exits' complements share their headers' import session.
  if (!wEntrada)
    for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{C100SaiDAO, InfComSaiDAO, InfComSaiDAO->GetDAODocumentoFiscal()})
      if (d && d->GetSessaoImp() == 0) d->SetSessaoImp(LancamentoSaidaDAO->GetSessaoImp());
  SetDadosC100(wEntrada ? static_cast<TImportacaoC100Padrao*>(ImportacaoC100Ent) : ImportacaoC100Sai);
}

void TXMLImportNFe::SetDadosSpedNota() {
  FvlrDifalTotal = Currency();
  FOrdemDocRef = 0;
  SetDadosComplementosNota();
}

void TXMLImportNFe::SetDadosComplementosNota() {
  if (FChaveNota <= 0 || !FNodeNF_InfNfe || !ImportacaoC100Ent) return;
  const bool wEntrada = FTipoNFe == tnEntrada;
  TLancamentoPadraoMGR* H = wEntrada ? static_cast<TLancamentoPadraoMGR*>(LancamentoEntradaDAO) : LancamentoSaidaDAO;
  if (!H || !H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)})) return;
  if (wEntrada) SetDadosFunRural();
  if (GrupoDaNota("infAdic"))
    SetDadosC110(wEntrada ? static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(InfComEntDAO) : InfComSaiDAO);
  if (!wEntrada || !FCDSProdutos) return;
  // The import declaration of the note's first product that has one, with the note's PIS and COFINS.
  std::string wNumDI, wNumDraw;
  Currency wPIS, wCOFINS;
  for (FCDSProdutos->First(); !FCDSProdutos->Eof(); FCDSProdutos->Next()) {
    if (wNumDI.empty() && !Trim(FCDSProdutos->AsString("bdNUMDI")).empty()) {
      wNumDI = Trim(FCDSProdutos->AsString("bdNUMDI"));
      wNumDraw = Trim(FCDSProdutos->AsString("bdNumDraw"));
    }
    wPIS += FCDSProdutos->AsCurrency("bdVLRPIS");
    wCOFINS += FCDSProdutos->AsCurrency("bdVLRCOFINS");
  }
  if (!wNumDI.empty()) SetDadosC120(ImportacaoC120, wNumDI, wNumDraw.empty() ? "#" : wNumDraw, wCOFINS, wPIS);
}

void TXMLImportNFe::SetDadosC100(TImportacaoC100Padrao* W) {
  if (!W) return;
  const TXMLX_Node* wTransp = GrupoDaNota("transp");
  const std::string wModFrete = TextoFilhoXML(wTransp, "modFrete");
  const TXMLX_Node* T = GrupoDaNota("total");
  const TXMLX_Node* I = T ? PesquisaNodeDoc(T, "ICMSTot") : nullptr;
  if (!I) return;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(FChaveNota);
  W->SetIndFreteLay(StrToIntDef(wModFrete, -1));
  W->SetVlrFreteLay(MoedaNo(I, "vFrete"));
  W->SetVlrSeguroLay(MoedaNo(I, "vSeg"));
  W->SetVlrOutDespLay(MoedaNo(I, "vOutro"));
  W->SetVlrTotPISLay(MoedaNo(I, "vPIS"));
  W->SetVlrTotCofinsLay(MoedaNo(I, "vCOFINS"));
  // The totals of PIS and COFINS withheld by substitution come from the product lines; a note
  // without them stores 0, as its C100 line does.
  W->SetVlrTotPISSTLay(Currency());
  W->SetVlrTotCofinsSTLay(Currency());
  W->SetVLRABANTLay(MoedaNo(I, "vICMSDeson"));
  SetDadosDifal(W);
  W->SetRegistro();
}

void TXMLImportNFe::SetDadosDifal(TObject* prObjImportacao) {
  auto* W = dynamic_cast<TImportacaoC100Padrao*>(prObjImportacao);
  if (!W) return;
  const TXMLX_Node* T = GrupoDaNota("total");
  const TXMLX_Node* I = T ? PesquisaNodeDoc(T, "ICMSTot") : nullptr;
  if (!I) return;
  const Currency wFCP = MoedaNo(I, "vFCPUFDest"), wDest = MoedaNo(I, "vICMSUFDest"), wRem = MoedaNo(I, "vICMSUFRemet");
  W->SetVLR_FCP_UF_DESTLay(wFCP.ToDouble());
  W->SetVLRICMS_UF_DESTLay(wDest.ToDouble());
  W->SetVLRICMS_UF_REMLay(wRem.ToDouble());
  if (dynamic_cast<TImportacaoC100Sai*>(W)) {
    if (wDest > Currency()) FvlrDifalTotal = wDest;
  } else if (dynamic_cast<TImportacaoC100Ent*>(W) && wRem > Currency()) {
    FvlrDifalTotal = wRem;
  }
}

void TXMLImportNFe::SetDifalTotalNota(bool prEntrada) {
  FvlrDifalTotal = Currency();
  const TXMLX_Node* T = FNodeNF_InfNfe ? GrupoDaNota("total") : nullptr;
  const TXMLX_Node* I = T ? PesquisaNodeDoc(T, "ICMSTot") : nullptr;
  if (!I) return;
  const Currency v = MoedaNo(I, prEntrada ? "vICMSUFRemet" : "vICMSUFDest");
  if (v > Currency()) FvlrDifalTotal = v;
}

Currency TXMLImportNFe::GetValorContabilProduto(TClientDataSet* D) {
  if (!D || D->IsEmpty()) return Currency();
  Currency v;
  for (const TColunaCDS* c : {&"bdVLRPROD"_cds, &"bdVLRFRETE"_cds, &"bdVLRDESPESAS"_cds, &"bdVLRSEGURO"_cds,
                              &"bdVLRIPI"_cds, &"bdVLRST"_cds, &"bdVLRFCPST"_cds})
    v += D->AsCurrency(*c);
  return v - D->AsCurrency("bdVLRDESC"_cds) - D->AsCurrency("bdVLRABATNT"_cds);
}

Currency TXMLImportNFe::GetDescontoIcmsDifalLinha(Currency prValorLinha, Currency prTotalNota, Currency prDifalTotal) {
  // A note of total 0 has no share to give (no division by it).
  if (prTotalNota == Currency() || prDifalTotal == Currency()) return Currency();
  const double wFracao = std::round(prValorLinha.ToDouble() / prTotalNota.ToDouble() * 10000.0) / 10000.0;
  return RoundCurrency(Currency(wFracao) * prDifalTotal, 2);
}

void TXMLImportNFe::SetDadosC110(TOKA_EMP_TMOVENTSAIINFCOMDBMGR* M) {
  if (!M) return;
  const bool wEntrada = M == static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(InfComEntDAO);
  TLancamentoPadraoMGR* H = wEntrada ? static_cast<TLancamentoPadraoMGR*>(LancamentoEntradaDAO) : LancamentoSaidaDAO;
  // A header stored before the import keeps its own complementary information.
  if (!H || H->GetExisteLancamento()) return;
  const TXMLX_Node* N = GrupoDaNota("infAdic");
  if (!N) return;
  if (const TXMLX_Node* F = N->GetChildByName("infAdFisco"))
    if (!Trim(SoAlfanumericos(F->FValue)).empty()) N = F;
  std::string D = TextoFilhoXML(N, "infCpl"), wT = D;
  if (D.empty() && Trim(N->FValue) != "#") D = Trim(N->FValue);
  if (wT.empty() && Trim(N->FValue) != "#") wT = Trim(N->FValue);
  D = UmEspaco(D);
  wT = UmEspaco(wT);
  D = CortaColuna(M, "BDDESCINFCOMCAD", D, 255);
  wT = CortaColuna(M, "BDDESCCOMPIC", wT, 5000);
  if (D.empty() && wT.empty()) return;
  SetDadosInformacoesComplementares(D);
  M->Append();
  if (M->GetHugeFileForTpIntegracao())
    if (TField* f = M->FindField("BDSESSAO")) f->SetAsInteger(M->GetSessaoImp());
  M->FN("BDCODEMP").SetAsInteger(FCodEmp);
  M->FN("BDCHAVE").SetAsInteger(FChaveNota);
  M->FN("BDORDEMIC").SetAsInteger(1);
  M->FN("BDORDEMINFCOM").SetAsInteger(0);
  if (TField* f = M->FindField("BDDESCINFCOMCAD")) f->SetAsString(D);
  M->FN("BDDESCCOMPIC").SetAsString(wT);
  M->Post();
  if (M->IsEmpty()) return;
  SetDadosC113(wEntrada ? static_cast<TImportacaoC113Padrao*>(ImportacaoC113Ent) : ImportacaoC113Sai);
}

void TXMLImportNFe::LiberaInfComplementares() {
  FImportacaoInfComplementar.reset();
  if (!CadInfComDAO) return;
  // Called by the destructor too: a database already gone leaves the staged rows to the next run's
  // session cleanup rather than ending the program.
  try {
    if (CadInfComDAO->GetSessaoImp() > 0) TConexaoBanco::Atual().ExecSQL(CadInfComDAO->GetDeleteHugeFileForTpIntegracao());
  } catch (const std::exception&) {
  }
  delete CadInfComDAO;
  CadInfComDAO = nullptr;
}

void TXMLImportNFe::SetDadosInformacoesComplementares(const std::string& prDescricao) {
  if (!FImportacaoInfComplementar || !CadInfComDAO || Trim(prDescricao).empty()) return;
  TImportacaoInfComplementar& r = *FImportacaoInfComplementar;
  r.InicializaVariaveis();
  r.SetCodEmpLay(FCodEmp);
  r.SetDescInfComLay(prDescricao);
  r.SetCodTipoLay(107);
  r.SetRegistro(true);
  // A full packet goes to the session table.
  if (CadInfComDAO->GetQtdPendentes() >= CadInfComDAO->GetPacketRecords()) {
    CadInfComDAO->CommitRetanning();
    CadInfComDAO->pLimparDao();
  }
}

void TXMLImportNFe::SetDadosC113(TImportacaoC113Padrao* W) {
  if (!W || !FNodeNF_ide || FCodConfICMSSped <= 0) return;
  const bool wSaida = dynamic_cast<TImportacaoC113Sai*>(W) != nullptr;
  for (const TXMLX_Node* wFilho : FNodeNF_ide->Children()) {
    if (wFilho->TagNameUpper() != "NFREF") continue;
    std::string K = SoAlfanumericos(TextoFilhoXML(wFilho, "refNFE"));
    if (K.size() > 44) K = K.substr(0, 44);
    if (K.size() != 44 || !TChaveNFE::ValidarChaveNFE(K)) continue;
    const std::string wModelo = K.substr(20, 2);
    K = TChaveNFE::GetMask(K);
    ++FOrdemDocRef;
    W->InicializaVariaveis();
    W->SetCODEMP_Lay(FCodEmp);
    W->SetCHAVE_Lay(FChaveNota);
    W->SetORDEMIC_Lay(1);
    W->SetCHAVENFE_Lay(K);
    W->SetORDEMDOCFREF_Lay(FOrdemDocRef);
    W->SetDOCFIS_Lay(wModelo);
    auto wDados = std::make_unique<TDadosChavesNFEOutrasInfo>();
    if (wSaida) {
      wDados->SetSessao(W->GetDAOC113() ? W->GetDAOC113()->GetSessaoImp() : 0);
      wDados->SetMovimento(0);
    } else {
      wDados->SetMovimento(1);
    }
    wDados->SetCodEmp(FCodEmp);
    wDados->SetChave(FChaveNota);
    wDados->SetOrdemC110(1);
    wDados->SetChaveNFE(K);
    wDados->SetOrdem(FOrdemDocRef);
    if (FStringListChavesNFEC113) FStringListChavesNFEC113->AddDados(std::move(wDados));
    W->SetRegistro();
  }
}

void TXMLImportNFe::SetDadosC120(TImportacaoMovEntC120* W, const std::string& wNumDI, const std::string& wNumDraw,
                                 Currency prVlrCofins, Currency prVlrPis) {
  if (!W) return;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(FChaveNota);
  W->SetCodDocImpLay(0);
  W->SetNumDocImpLay(wNumDI);
  W->SetNumDrawLay(wNumDraw);
  W->SetVlrPagoPISLay(prVlrPis);
  W->SetVlrPagoCofinsLay(prVlrCofins);
  W->SetRegistro();
}

void TXMLImportNFe::SetDadosFunRural() {
  if (!ImportacaoFunRural || FValorFunRural == Currency()) return;
  Currency wBase = FBaseFunRural;
  if (wBase == Currency() && FCDSTotais && !FCDSTotais->IsEmpty()) {
    FCDSTotais->First();
    wBase = FCDSTotais->AsCurrency("bdVLRTOTALNF");
  }
  // Without a base (nor a note total) no rate can be told.
  if (wBase == Currency()) return;
  TImportacaoMovEntFunRural* W = ImportacaoFunRural;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(FChaveNota);
  const Currency wAliqFPAS = Currency::Parse("0.20");
  W->SetAliqFPASLay(wAliqFPAS);
  W->SetVlrFPASLay(RoundCurrency(Trunca(wBase * wAliqFPAS) / Currency(100), 2));
  const Currency wAliq = RoundCurrency(FValorFunRural * Currency(100) / wBase - wAliqFPAS, 2);
  W->SetAliqFunRuralLay(wAliq);
  W->SetVlrFunRuralLay(RoundCurrency(Trunca(wBase * wAliq) / Currency(100), 2));
  W->SetVlrBaseLay(wBase);
  W->SetRegistro();
}

// ---- medicine batches and C177 rows of the product lines ---------------------------------------

namespace uXMLImportNFeSpedC17x_ {

// The product-line manager's batch and C177 satellites as its aggregates (once).
void RegistraSatelites(TOKA_EMP_TMOVPROPADRAOMGR* P) {
  if (!P) return;
  for (TDAOFactory* s : {static_cast<TDAOFactory*>(P->GetDAOOperacoesMedicamentos()), static_cast<TDAOFactory*>(P->GetDAOC177())}) {
    if (!s) continue;
    bool wJa = false;
    for (TDAOFactory* a : P->GetAggregates()) wJa = wJa || a == s;
    if (!wJa) P->AddAggregateDAO(s);
    // The import structure of the table when the manager left it unopened.
    if (!s->Active() && !s->GetHugeFileForTpIntegracao()) {
      TTextoSQL w("select * from ");
      w.Identificador(s->GetTableName());
      w << " where BDCODEMP is null";
      s->CommandText(w.Texto());
    }
  }
}

}  // namespace uXMLImportNFeSpedC17x_

using namespace uXMLImportNFeSpedC17x_;

void TXMLImportNFe::CriaDAOC17x() {
  FIncentivosPE = false;
  for (TImportacaoMovProPadrao* W : {static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProEnt),
                                     static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProSai)}) {
    TOKA_EMP_TMOVPROPADRAOMGR* P = W ? W->GetDAOMovProd() : nullptr;
    if (!P) continue;
    RegistraSatelites(P);
    if (W->GetImportacaoC173()) W->GetImportacaoC173()->setDaoC173(P->GetDAOOperacoesMedicamentos());
    if (W->GetImportacaoLancamentoC177()) W->GetImportacaoLancamentoC177()->setDaoC177(P->GetDAOC177());
    // The exits' satellites share their lines' import session.
    if (P->GetHugeFileForTpIntegracao())
      for (TDAOFactory* s : {static_cast<TDAOFactory*>(P->GetDAOOperacoesMedicamentos()), static_cast<TDAOFactory*>(P->GetDAOC177())})
        if (s && s->GetHugeFileForTpIntegracao()) s->SetSessaoImp(P->GetSessaoImp());
  }
  // C177 rows only for a company of Pernambuco whose EFD configuration, at the user's month, exports
  // the incentive registers.
  if (FUFEmpresa != "PE") return;
  TSQLMGRDoPool wSQL;
  wSQL->SetCompentencia(GetRefMicro());
  TTextoSQL w("SELECT BDEXPINCENTFISCAIS FROM VW_INT_SPEDICMS_REF WHERE BDCODEMP = ");
  w << FCodEmp;
  wSQL->CommandText(w.Texto());
  FIncentivosPE = !wSQL->IsEmpty() && !wSQL->FN("BDEXPINCENTFISCAIS").IsNull() && wSQL->FN("BDEXPINCENTFISCAIS").AsBoolean();
}

void TXMLImportNFe::SetDadosC173(TImportacaoMovProPadrao* W) {
  TClientDataSet* D = FCDSProdutos;
  TImportacaoLancamentoC173* L = W ? W->GetImportacaoC173() : nullptr;
  TOKA_EMP_TMOVPROPADRAOMGR* P = W ? W->GetDAOMovProd() : nullptr;
  if (!L || !P || !P->GetDAOOperacoesMedicamentos() || !D || D->IsEmpty() || FChaveNota <= 0) return;
  // The line's batch values, as the line writer was given them.
  const std::string wLote = Trim(W->GetNrLoteLay());
  if (wLote.empty()) return;
  L->setDaoC173(P->GetDAOOperacoesMedicamentos());
  L->InicializaVariaveis();
  L->setCodEmpLay(FCodEmp);
  L->setChaveLay(FChaveNota);
  L->setOrdemLay(W->GetOrdemLay());
  L->setOrdemProLay(W->GetOrdemProLay());
  TField* f = P->GetDAOOperacoesMedicamentos()->FindField("BDNRLOTE");
  L->setNrLoteLay(f && f->Size() > 0 ? CortaTextoUtf8(wLote, f->Size()) : wLote);
  L->setQtdItemLay(Currency(W->GetQtdLoteLay()));
  L->setDtFabMedLay(W->GetDtFabMedLay());
  L->setDtValMedLay(W->GetDtValMedLay());
  L->setVlrMaxMedLay(W->GetVlrMaxMedLay());
  L->setIndTipoMedLay(0);
  L->setTipoMedLay(2);
  L->SetRegistro();
}

void TXMLImportNFe::SetDadosC177(TImportacaoMovProPadrao* W) {
  TClientDataSet* D = FCDSProdutos;
  TImportacaoLancamentoC177* L = W ? W->GetImportacaoLancamentoC177() : nullptr;
  TOKA_EMP_TMOVPROPADRAOMGR* P = W ? W->GetDAOMovProd() : nullptr;
  TOKA_EMP_TMOVPROPADRAOC177MGR* C = P ? P->GetDAOC177() : nullptr;
  if (!FIncentivosPE || !L || !C || !D || D->IsEmpty() || FChaveNota <= 0 || C->GetAplicouPlanoC177()) return;
  // One row per product line: a line the writer added onto keeps the row it has.
  if (C->Active() && !C->IsEmpty() &&
      C->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO", {Variant(FCodEmp), Variant(FChaveNota),
                                                           Variant(W->GetOrdemLay()), Variant(W->GetOrdemProLay())}))
    return;
  L->setDaoC177(C);
  L->InicializaVariaveis();
  L->setCodEmpLay(FCodEmp);
  L->setChaveLay(FChaveNota);
  L->setOrdemLay(W->GetOrdemLay());
  L->setOrdemProLay(W->GetOrdemProLay());
  if (W == static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProEnt))
    L->SetVlrDiferidoLay(D->AsCurrency("bdICMSDIF"));
  else
    L->SetVlrBaseCredPresumido(D->AsCurrency("bdICMSDIF"));
  L->SetRegistro();
}

void TXMLImportNFe::FinalizaC177() {
  if (!FIncentivosPE) return;
  if (ImportacaoMovProEnt) static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProEnt)->InsereInformacoesC177PE();
  if (ImportacaoMovProSai) static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProSai)->InsereInformacoesC177PE();
}

}  // namespace escrita
