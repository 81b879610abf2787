// Handlers of the cash-register registers of the SPED importer: the machines (C400, D350), their
// Redução Z readings (C405, D355) with the partial totalizers (C420, D365) and the rows by rate, the
// items by totalizer (C425, D370), the coupons (C460) with their items (C470) and ST complements
// (C480), the analytic lines of the day (C490, D390), the reading's per-CFOP lines, and the coupon
// numbering of the staged readings at the end of each pass.
//
// A reading and every row under it stay together in memory until the next reading begins: the
// readings' buffer is flushed before a new reading is appended, never between a reading and its
// lines.

#include <map>
#include <memory>
#include <utility>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/headers/InterpretaObservacao.h"
#include "entries/sped/uImportacaoLancamento1250.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoRedZ60I.h"
#include "import/writers/uImportacaoRedZC425.h"
#include "import/writers/uImportacaoRedZItemDocECF.h"
#include "import/writers/uImportacaoRedZVARCFOP.h"
#include "import/writers/uImportacaoVarAliqRedZ.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TMOVC480_1250DBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQISSDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

namespace escrita {

namespace uImportacaoSpedMGRReducaoZ_ {

constexpr int cNatVenda = 5102000;
constexpr int cNatServico = 5933000;
constexpr int cNatST = 5405000;

int Inteiro(const std::string& prTexto) { return StrToIntDef(Trim(prTexto), 0); }

// The rate of a taxed totalizer code: its last four characters as two integer digits and two
// decimals (01T1700 gives 17,00); 0 for a shorter code.
Currency AliquotaTotalizador(const std::string& prCodigo) {
  if (prCodigo.size() < 4) return Currency();
  const std::string f = prCodigo.substr(prCodigo.size() - 4);
  return TImportacaoSpedMGR::GetValorCurr(f.substr(0, 2) + "," + f.substr(2, 2));
}

bool Tributado(const std::string& prCodigo, char prLetra) {
  return (!prCodigo.empty() && prCodigo[0] == prLetra) || (prCodigo.size() >= 3 && prCodigo[2] == prLetra);
}

}  // namespace uImportacaoSpedMGRReducaoZ_

namespace RZSped = uImportacaoSpedMGRReducaoZ_;

// The writers of one pass and the machines the file declared.
struct TImportacaoSpedMGR::TGravadoresReducaoZ {
  TImportacaoRedZC425 FC425;
  TImportacaoRedZC425Aliq FC425Aliq;
  TImportacaoRedZC425AliqISS FC425AliqISS;
  TImportacaoVarAliqRedZ FVarAliq;
  TImportacaoVarAliqISSRedZ FVarAliqISS;
  TImportacaoRedZVARCFOP FVarCFOP;
  TImportacaoRedZ490 FC490;
  TImportacaoRedZItemDocECF_C470 FC470;
  TImportacaoLancamentoC480 FC480{nullptr};
  // Cashier number and serial of each machine declared → its order and whether it is new (1).
  std::map<std::pair<int, std::string>, std::pair<int, int>> FMaquinas;
  TDadosInicializacaoMGR FDadosInicializacaoMRC;
  // The exchange plans of the item writers: a manager of their own, since a writer reloads the
  // plans of its company for the host's month (the documents' plans are those of the run's month);
  // it keeps the keys of the readings its plans touched.
  std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> FPlano;
};

void TImportacaoSpedMGR::CriaGerenciadoresReducaoZ() {
  FGravadoresRedZ = std::make_shared<TGravadoresReducaoZ>();
  TGravadoresReducaoZ& g = *FGravadoresRedZ;
  TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO;
  FSqlRedZ = nullptr;
  FSeqOrdemMaq = FOrdemMaq = FAltOrdemMaq = FNrMaq = 0;
  FSerieMaq.clear();
  FDescTot.clear();
  FImportarMRC = LancouLRPisCof = FLancouRedZISSQN = FAjusteRedZFeito = false;
  FChaveMRC = FChaveMRCAnt = FOrdemICMSRedZ = FOrdemISSRedZ = FNumTotC425Aliq = FNumTotC425AliqISS = FOrdemVarCFOP =
      FOrdemTot = FNumTotC425 = FOrdemDocECF = FOrdemC490 = 0;
  FAliqICMSRedZVarAliq = FAliqISSRedZVarAliq = Currency();
  FMRCDuplicada = FGerarC425Aliq = FGerarC425AliqISS = false;
  for (TImportacaoRedZC425Padrao* w :
       {static_cast<TImportacaoRedZC425Padrao*>(&g.FC425), static_cast<TImportacaoRedZC425Padrao*>(&g.FC425Aliq),
        static_cast<TImportacaoRedZC425Padrao*>(&g.FC425AliqISS)}) {
    w->SetDAOLancRedZ(z);
    w->SetDAOProduto(FCadPro_VincDAO);
    w->SetDAOCadMaqMRC(FOKA_BASE_TCADMAQMRCDAO);
  }
  g.FPlano.reset(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false));
  g.FPlano->SetConexao(&TConexaoBanco::Atual());
  g.FC425.SetDAOC425(z->GetDAORedZC425());
  g.FC425Aliq.SetDAOC425(z->GetOKA_EMP_TREDZVARALIQ()->GetDAORedZC425AliqICMS());
  g.FC425AliqISS.SetDAOC425(z->GetOKA_EMP_TREDZVARALIQISS()->GetDAORedZC425AliqISS());
  g.FVarAliq.SetOKA_EMP_TREDZVARALIQMGR(z->GetOKA_EMP_TREDZVARALIQ());
  g.FVarAliqISS.SetOKA_EMP_TREDZVARALIQISSMGR(z->GetOKA_EMP_TREDZVARALIQISS());
  g.FVarCFOP.SetDaoRedZ(z);
  g.FC490.SetDaoRedZ(z);
  g.FC490.SetObservacaoDAO(FObservacaoDAO);
  g.FC470.SetDAOC470(z->GetDAODocECF()->GetDAOItemDocECF());
  g.FC470.SetDAOLancRedZ(z);
  g.FC470.SetDAOProduto(FCadPro_VincDAO);
  g.FC470.SetDAOCadMaqMRC(FOKA_BASE_TCADMAQMRCDAO);
  g.FC470.SetInconsistencias_KVT(GetInconsistenciasKVT());
  // The ST complements of the coupon items go to the session of their items (made without one,
  // they were staged under session 0: neither confirmed with their reading nor dropped with a
  // failed run).
  TOKA_EMP_TITEMDOCECFMGR* wItens = z->GetDAODocECF()->GetDAOItemDocECF();
  if (wItens->GetDAOC480()->GetSessaoImp() <= 0) wItens->GetDAOC480()->SetSessaoImp(wItens->GetSessaoImp());
  g.FC480.SetDaoMov1250(wItens->GetDAOC480());
  // The company's settings the handlers read.
  TTextoSQL w("SELECT BDGERAC490 FROM TEMPRESAS WHERE BDCODEMP = ");
  w << FCodEmp;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  FGeraC490Empresa = !l.empty() && !l[0][0].IsNull() && SameText(Trim(l[0][0].AsStringDef()), "TRUE");
}

// ---- C400 / D350 ----------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosMaquinaMRC(int prTipoMaq) {
  TGravadoresReducaoZ& g = *FGravadoresRedZ;
  TOKA_BASE_TCADMAQMRCMGR* m = FOKA_BASE_TCADMAQMRCDAO;
  const std::string wSerie = Trim(Campo(4));
  const int wNr = RZSped::Inteiro(Campo(5));
  const auto i = g.FMaquinas.find({wNr, wSerie});
  if (i != g.FMaquinas.end()) {
    if (FTipoImportacaoAutomatica == tiaPulvo) {
      // The machine read before becomes the current one again, its order with it (readings of a
      // machine never go to the order of the machine declared last).
      FMRCDuplicada = false;
      FNrMaq = wNr;
      FSerieMaq = wSerie;
      FOrdemMaq = i->second.first;
      FAltOrdemMaq = i->second.second;
      return;
    }
    FMRCDuplicada = true;
    FInconsistencias->Add_Informativo("Máquina : " + IntToStr(wNr) + " Série : " + wSerie + ", está duplicada no arquivo!");
    return;
  }
  FMRCDuplicada = false;
  ++FSeqOrdemMaq;
  m->SetDAOMaqMRCExistentes(Variant(FCodEmp));
  TOKA_BASE_TCADMAQMRCMGR* e = m->GetDAOMaqMRCExistentes();
  const bool wExiste = e && e->SearchKey("BDNRMAQ;BDSERIEMAQ", {Variant(wNr), Variant(wSerie)});
  // A new machine takes its order from the server: an order counted from 1 in the file would be a
  // stored machine's, and its readings would be confirmed under that other machine.
  FOrdemMaq = wExiste ? e->GetORDEMMAQ() : m->GetOrdem_MaquinaMRC(FCodEmp);
  FAltOrdemMaq = wExiste ? 0 : 1;
  m->Append();
  m->SetCODEMP(FCodEmp);
  m->SetORDEMMAQ(FOrdemMaq);
  m->SetNRMAQ(wNr);
  m->SetSERIEMAQ(wSerie);
  m->SetTIPOMAQ(prTipoMaq >= 0 ? prTipoMaq : RZSped::Inteiro(GetEditStringText(FEditTIPOMAQMRC)));
  m->SetESPECIE(GetEditStringText(FEditEspecieMRC));
  m->SetSERIE(GetEditStringText(FEditSerieMRC));
  if (wExiste)
    if (TField* f = m->FindField("BDEDITCHAVE")) f->SetAsInteger(FOrdemMaq);
  m->SetSESSAO(m->GetSessaoImp());
  m->Post();
  ++FPacoteMaqMrc.FContador;
  CheckWriteCadMaqMRC(false);
  FNrMaq = wNr;
  FSerieMaq = wSerie;
  g.FMaquinas[{wNr, wSerie}] = {FOrdemMaq, FAltOrdemMaq};
}

// ---- C405 / D355 ----------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosReducaoZ() {
  TGravadoresReducaoZ& g = *FGravadoresRedZ;
  TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO;
  const TDateTime wData = GetDataFormatada(Campo(2));
  FImportarMRC = !(wData < GetDataIni()) && !(GetDataFim() < wData);
  if (FTipoImportacaoAutomatica == tiaPulvo && wData.Value > 0) {
    const int a = YearOf(wData), mes = MonthOf(wData);
    SetDataIni(EncodeDate(a, mes, 1));
    SetDataFim(EncodeDate(a, mes, DaysInAMonth(a, mes)));
  }
  if (!FImportarMRC) return;
  FOrdemICMSRedZ = FNumTotC425Aliq = FOrdemISSRedZ = FNumTotC425AliqISS = FOrdemDocECF = FOrdemVarCFOP = FOrdemC490 = 0;
  FAliqICMSRedZVarAliq = FAliqISSRedZVarAliq = Currency();
  // The reading before goes to the session with every row under it, before this one begins.
  CheckWriteReducaoZ(false);
  FChaveMRCAnt = FChaveMRC;
  // The reading's key comes from the server: a key counted from 1 in each run would meet the
  // company's stored readings at the confirmation (the whole commit would fail).
  FChaveMRC = z->GetChaveRedZ(FCodEmp, 0);
  LancouLRPisCof = false;
  const int wCRO = RZSped::Inteiro(Campo(3)), wCRZ = RZSped::Inteiro(Campo(4));
  const Currency wGT = GetValorCurr(Campo(6)), wBruta = GetValorCurr(Campo(7));
  // A reading of a stored machine that is stored already (same date, CRO and CRZ) is replaced.
  const int wStored =
      FAltOrdemMaq == 0 ? z->ExisteChaveUnica(FCodEmp, FOrdemMaq, Variant(), wData, wCRO, wCRZ) : 0;
  z->Append();
  z->SetCODEMP(FCodEmp);
  z->SetCHAVE(FChaveMRC);
  z->SetORDEMMAQ(FOrdemMaq);
  z->SetDATAREDZ(wData);
  z->SetPOSCRO(wCRO);
  z->SetPOSCRZ(wCRZ);
  z->SetNUMCOO(RZSped::Inteiro(Campo(5)));
  z->SetVALVENBRU(wBruta);
  z->SetVALGTFINAL(wGT);
  z->SetCODSTATUSLAN(2);
  z->SetSESSAO(z->GetSessaoImp());
  z->FN("BDNRMAQ").SetAsInteger(FNrMaq);
  z->FN("BDSERIEMAQ").SetAsString(FSerieMaq);
  z->FN("BDVALGTINI").SetAsCurrency(wGT - wBruta);
  z->FN("BDALTORDEMMAQ").SetAsInteger(FAltOrdemMaq);
  z->SetCODTIPO(GetCodTipoSped());
  z->SetCODUSU(WP_CODIGOUSUARIO());
  if (TField* f = z->FindField("BDTIPOLANINCLU")) f->SetAsInteger(GetCodTipoSped());
  if (TField* f = z->FindField("BDCODUSUINCLU")) f->SetAsInteger(WP_CODIGOUSUARIO());
  if (wStored > 0)
    if (TField* f = z->FindField("BDEDITCHAVE")) f->SetAsInteger(wStored);
  z->Post();
  if (wBruta == Currency()) {
    g.FVarCFOP.InicializaVariaveis();
    g.FVarCFOP.SetCODEMP_Lay(FCodEmp);
    g.FVarCFOP.SetCHAVE_Lay(FChaveMRC);
    g.FVarCFOP.SetORDEMVARCFOP_Lay(1);
    g.FVarCFOP.SetCODNAT_Lay(RZSped::cNatVenda);
    g.FVarCFOP.SetCONDPGTO_Lay(0);
    g.FVarCFOP.SetRegistro();
    // A later per-CFOP line of the reading takes the next order, never this one's.
    FOrdemVarCFOP = 1;
  }
  ++FPacoteRedZ.FContador;
}

// ---- C420 / D365 ----------------------------------------------------------------------------------

std::string TImportacaoSpedMGR::GetFieldNameTotalizadorParcial() {
  const std::string c = UpperCase(Trim(Campo(2)));
  const auto wSegundo = [&c]() { return c.size() >= 2 ? RZSped::Inteiro(c.substr(1, 1)) : 0; };
  if (RZSped::Tributado(c, 'T')) {
    FOrdemTot = 1;
    ++FNumTotC425;
    return "";
  }
  if (RZSped::Tributado(c, 'S')) {
    FOrdemTot = 3;
    return "BDISSQN";
  }
  if (c.size() == 2 && (c[0] == 'F' || c[0] == 'I' || c[0] == 'N')) {
    FOrdemTot = c[0] == 'F' ? 5 : c[0] == 'I' ? 6 : 7;
    FNumTotC425 = wSegundo();
    return c[0] == 'F' ? "BDSTICMS" : c[0] == 'I' ? "BDISENTASICMS" : "BDNAOINCIDICMS";
  }
  if (c.size() == 3 && c[0] == 'F') return "";
  if (c.starts_with("IS")) return "BDISENTASISS";
  if (c.starts_with("NS")) return "BDNAOINCIDISS";
  static const std::map<std::string, const char*> cColunas = {
      {"OPNF", "BDVALOPNFISCAIS"},     {"DT", "BDVALDESCICMS"},           {"DS", "BDVALDESCISSQN"},
      {"DO", "BDVALDESCOPNFISCAIS"},   {"AT", "BDVALACREICMS"},           {"AS", "BDVALACREISSQN"},
      {"AO", "BDVALACREOPNFISCAIS"},   {"CAN-T", "BDVALCANCICMS"},        {"CAN-O", "BDVALCANCOPNFISCAIS"},
      {"CAN-S", "BDVALCANCISSQN"},     {"IOF", "BDVALIOF"}};
  const auto i = cColunas.find(c);
  if (i == cColunas.end()) return "";
  if (c == "AT") FOrdemTot = 15;
  return i->second;
}

void TImportacaoSpedMGR::SetDadosTotalizadoresReducaoZ() {
  if (!FImportarMRC) return;
  TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO;
  FLancouRedZISSQN = FGerarC425Aliq = FGerarC425AliqISS = false;
  FDescTot = UpperCase(Trim(Campo(2)));
  const std::string wColuna = GetFieldNameTotalizadorParcial();
  if (wColuna == "BDISSQN") {
    SetDadosVariasAliquotasISSRedZ();
    FGerarC425AliqISS = true;
  } else if (wColuna.empty()) {
    if (RZSped::Tributado(FDescTot, 'T')) {
      SetDadosVariasAliquotasICMSRedZ();
      FGerarC425Aliq = true;
    }
  } else if (TField* f = z->FindField(wColuna)) {
    z->Edit();
    f->SetAsCurrency(f->AsCurrency() + GetValorCurr(Campo(3)));
    z->Post();
  }
}

void TImportacaoSpedMGR::SetDadosVariasAliquotasICMSRedZ() {
  const Currency wValor = GetValorCurr(Campo(3));
  if (!FImportarMRC || !(wValor > Currency())) return;
  TImportacaoVarAliqRedZ& w = FGravadoresRedZ->FVarAliq;
  const Currency wAliq = RZSped::AliquotaTotalizador(FDescTot);
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveMRCLay(FChaveMRC);
  w.SetBaseICMSLay(wValor);
  w.SetAliqICMSLay(wAliq);
  w.SetVlrICMSLay(ArredondaKVT(wValor * wAliq / Currency(100), 2));
  if (!FGeraC490Empresa && UpperCase(Campo(1)) != "D365") {
    if (w.SetRegistro()) ++FNumTotC425Aliq;
  }
  FOrdemICMSRedZ = w.GetOrdemICMSLay();
  FAliqICMSRedZVarAliq = w.GetAliqICMSLay();
}

void TImportacaoSpedMGR::SetDadosVariasAliquotasISSRedZ() {
  const Currency wValor = GetValorCurr(Campo(3));
  if (!FImportarMRC || !(wValor > Currency())) return;
  TImportacaoVarAliqISSRedZ& w = FGravadoresRedZ->FVarAliqISS;
  const Currency wAliq = RZSped::AliquotaTotalizador(FDescTot);
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveMRCLay(FChaveMRC);
  w.SetBaseISSLay(wValor);
  w.SetAliqISSLay(wAliq);
  w.SetVlrISSLay(ArredondaKVT(wValor * wAliq / Currency(100), 2));
  if (w.SetRegistro()) ++FNumTotC425AliqISS;
  FOrdemISSRedZ = w.GetOrdemISSLay();
  FAliqISSRedZVarAliq = w.GetAliqISSLay();
}

// ---- Per-CFOP lines of the reading ----------------------------------------------------------------

void TImportacaoSpedMGR::SetVariasCFOPS(TDAOFactory* prDao, int prCodNat, Currency prBaseICMS, Currency prAliqICMS,
                                        Currency prVlrICMS, Currency prOutrasICMS, Currency prVlrCont,
                                        const std::string& prCSTICMS) {
  if (!prDao || !FOKA_EMP_TREDZDAO) return;
  TImportacaoRedZVARCFOP& w = FGravadoresRedZ->FVarCFOP;
  TDAOFactory* L = FOKA_EMP_TREDZDAO->GetOKA_EMP_TREDZVARCFOP();
  const bool wCabecalho = dynamic_cast<TOKA_EMP_TREDZMGR*>(prDao) != nullptr;
  const bool wISS = dynamic_cast<TOKA_EMP_TREDZC425ALIQISSMGR*>(prDao) != nullptr;
  if (wISS && TDAOFactory::CampoInteiro(prDao, "BDCODNAT") < 1) {
    prDao->Edit();
    prDao->FN("BDCODNAT").SetAsInteger(prCodNat);
    prDao->Post();
  }
  // The item rows (C425 and D370 in their three forms) may hold several lines merged: a line's own
  // values come as parameters, never the row's sums, or a merged row would be counted again.
  const bool wItem = prDao->FindField("BDVLRACU") != nullptr;
  const bool wParametros = wCabecalho || wItem;
  const int wNat = wCabecalho || wISS ? prCodNat : TDAOFactory::CampoInteiro(prDao, "BDCODNAT");
  const Currency wAliq = wCabecalho || wISS ? prAliqICMS : TDAOFactory::CampoMoeda(prDao, "BDALIQTOT");
  // The line of the reading, nature and rate, as the writer finds it.
  const Currency wAliqBusca = wAliq > Currency() ? wAliq : Currency();
  bool wExiste = L->SearchKeyPos("BDCHAVE;BDCODNAT;BDALIQICMS",
                                 {Variant(FChaveMRC), Variant(wNat), Variant(wAliqBusca.ToDouble())});
  if (!wExiste && !(wAliq > Currency())) wExiste = L->SearchKeyPos("BDCHAVE;BDCODNAT", {Variant(FChaveMRC), Variant(wNat)});
  w.InicializaVariaveis();
  w.SetCODEMP_Lay(FCodEmp);
  w.SetCHAVE_Lay(FChaveMRC);
  w.SetCODNAT_Lay(wNat);
  w.SetALIQICMS_Lay(wAliq);
  if (wISS) {
    w.SetBASEISS_Lay(prBaseICMS);
    w.SetVLRISS_Lay(prVlrICMS);
  } else if (wParametros) {
    w.SetBASEICMS_Lay(prBaseICMS);
    w.SetVLRICMS_Lay(prVlrICMS);
  } else {
    w.SetBASEICMS_Lay(TDAOFactory::CampoMoeda(prDao, "BDBASEICMS"));
    w.SetVLRICMS_Lay(TDAOFactory::CampoMoeda(prDao, "BDVLRICMS"));
  }
  if (wNat == RZSped::cNatST) w.SetOUTRASICMS_Lay(prOutrasICMS);
  w.SetVLRCONTAB_Lay(prVlrCont > Currency() || wItem || wCabecalho ? prVlrCont
                                                                   : TDAOFactory::CampoMoeda(prDao, "BDVLROPER"));
  if (!wExiste) {
    ++FOrdemVarCFOP;
    w.SetORDEMVARCFOP_Lay(FOrdemVarCFOP);
    w.SetCONDPGTO_Lay(RZSped::Inteiro(GetEditStringText(FEditCONDPGTOMRC)));
    if (const int t = GetEditCodigoValor(FEditCODTERMRC); t > 0) w.SetCODTER_Lay(t);
    if (const int o = RZSped::Inteiro(GetEditStringText(FEditCODOBSMRC)); o > 0) w.SetCODOBS_Lay(o);
    w.SetOBSERVACAO_Lay(GetEditStringText(FEditOBSERVACAOMRC));
    if (!LancouLRPisCof) {
      TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO;
      Currency wPIS, wCOFINS;
      if (FPerfilSped == 0) {
        w.preenchePisCofins(wPIS, wCOFINS, FChaveMRC, FCodEmp, nullptr, z->GetDAODocECF()->GetDAOItemDocECF());
      } else {
        Currency wPISISS, wCOFINSISS;
        w.preenchePisCofins(wPIS, wCOFINS, FChaveMRC, FCodEmp, z->GetOKA_EMP_TREDZVARALIQ()->GetDAORedZC425AliqICMS(),
                            z->GetDAORedZC425());
        w.preenchePisCofins(wPISISS, wCOFINSISS, FChaveMRC, FCodEmp,
                            z->GetOKA_EMP_TREDZVARALIQISS()->GetDAORedZC425AliqISS(), nullptr);
        wPIS += wPISISS;
        wCOFINS += wCOFINSISS;
      }
      if (wPIS > Currency()) w.SetVLRPIS_Lay(wPIS);
      if (wCOFINS > Currency()) w.SetVLRCOFINS_Lay(wCOFINS);
      LancouLRPisCof = true;
    }
  }
  w.SetModObsNoFinal(true);
  if (!Trim(prCSTICMS).empty()) w.SetCSTICMS_Lay(Trim(prCSTICMS));
  w.SetRegistro();
}

// ---- Previous reading of a machine ----------------------------------------------------------------

void TImportacaoSpedMGR::SetSqlMaiorDataMRC(int prOrdemMaq, TDateTime prDataBase) {
  if (!FSqlRedZ) FSqlRedZ = Guarda(TOKA_EMP_TREDZMGR::CreateMGR(this, false, false, false));
  TTextoSQL w("select first 1 bdDATAREDZ, bdVALGTFINAL, bdNUMCUPINI, bdNUMCUPFIN from OKA_EMP_TREDZ ");
  w << "where " << "bdcodemp = " << FCodEmp << " and " << "bdordemmaq = " << prOrdemMaq << " and "
    << "bdDataredz < ";
  w.Data(prDataBase);
  w << " " << "order by bdDataredz desc";
  FSqlRedZ->CommandText(w.Texto());
}

// ---- Coupon numbering ------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetAjusteDadosReducaoZ() {
  TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO;
  if (!z || !FGravadoresRedZ || FAjusteRedZFeito || !GetCheckBoxChecked(FEditckMRC)) return;
  FAjusteRedZFeito = true;
  const int s = z->GetSessaoImp();
  if (s <= 0) return;
  TConexaoBanco& c = TConexaoBanco::Atual();
  // Machines of the database and machines new to it are numbered apart: a new machine's session
  // order may equal a stored machine's order.
  TTextoSQL q("SELECT BDCHAVE, BDORDEMMAQ, BDALTORDEMMAQ, BDDATAREDZ, BDNUMCOO, BDNRMAQ, BDPOSCRZ, BDVALGTINI, "
              "BDVALGTFINAL, BDVALVENBRU FROM ");
  q.Identificador(z->GetTableName()) << " WHERE BDSESSAO = " << s << " AND BDCODEMP = " << FCodEmp
                                     << " ORDER BY BDALTORDEMMAQ, BDORDEMMAQ, BDDATAREDZ, BDPOSCRO, BDPOSCRZ";
  const auto wLeituras = c.ConsultaSQL(q.Texto());
  const bool wDesassistida = FTipoImportacaoAutomatica != tiaNenhum || TAmbiente::GetDesassistido();
  const int sm = FOKA_BASE_TCADMAQMRCDAO ? FOKA_BASE_TCADMAQMRCDAO->GetSessaoImp() : 0;
  int wOrdemAnt = -1, wAltAnt = -1, wProximo = 0;
  // An observation template of the cash-register options is filled line by line once the reading's
  // coupons are known.
  const std::string wModelo = Trim(GetEditStringText(FEditOBSERVACAOMRC));
  TDAOFactory* wLinhas = z->GetOKA_EMP_TREDZVARCFOP();
  const bool wPreencheModelo = TInterpretaObservacaoMGR::EModelo(wModelo) && wLinhas && wLinhas->GetSessaoImp() > 0;
  for (const auto& l : wLeituras) {
    const int wChave = static_cast<int>(l[0].AsInt64Def());
    const int wOrdem = static_cast<int>(l[1].AsInt64Def());
    const int wAlt = l[2].IsNull() ? 0 : static_cast<int>(l[2].AsInt64Def());
    const TDateTime wData = l[3].AsDateTime();
    const int wCOO = l[4].IsNull() ? 0 : static_cast<int>(l[4].AsInt64Def());
    if (wOrdem != wOrdemAnt || wAlt != wAltAnt) {
      wOrdemAnt = wOrdem;
      wAltAnt = wAlt;
      wProximo = 0;
      if (wAlt == 0) {
        SetSqlMaiorDataMRC(wOrdem, wData);
        if (!FSqlRedZ->IsEmpty()) {
          FSqlRedZ->First();
          wProximo = TDAOFactory::CampoInteiro(FSqlRedZ, "BDNUMCUPFIN") + 1;
        }
      }
      if (wProximo == 0) {
        if (wDesassistida) {
          wProximo = 1;
        } else {
          TDadosInicializacaoMGR& p = FGravadoresRedZ->FDadosInicializacaoMRC;
          p.SetCodEmp(FCodEmp);
          p.SetOrdemMaq(wOrdem);
          p.SetNrMaq(l[5].IsNull() ? 0 : static_cast<int>(l[5].AsInt64Def()));
          p.SetChave(wChave);
          p.SetPosCRZ(l[6].IsNull() ? 0 : static_cast<int>(l[6].AsInt64Def()));
          p.SetDataEmi(wData);
          p.SetNumCupIni(0);
          wProximo = p.Show(this);
        }
      }
      if (sm > 0) {
        TTextoSQL u("UPDATE TMP_OKA_BASE_TCADMAQMRC_TEMP SET BDVALGTINI = ");
        u << (l[7].IsNull() ? Currency() : l[7].AsCurrency()) << " WHERE BDSESSAO = " << sm << " AND BDCODEMP = "
          << FCodEmp;
        if (wAlt != 0)
          u << " AND BDORDEMMAQ = " << wOrdem;
        else
          u << " AND BDEDITCHAVE = " << wOrdem;
        c.ExecSQL(u.Texto());
      }
    }
    TTextoSQL u("UPDATE ");
    u.Identificador(z->GetTableName()) << " SET BDNUMCUPINI = " << wProximo << ", BDNUMCUPFIN = " << wCOO
                                       << " WHERE BDSESSAO = " << s << " AND BDCODEMP = " << FCodEmp
                                       << " AND BDCHAVE = " << wChave;
    c.ExecSQL(u.Texto());
    if (wPreencheModelo) {
      auto wMoeda = [](const Variant& v) { return v.IsNull() ? Currency() : v.AsCurrency(); };
      TTextoSQL ql("SELECT BDORDEMVARCFOP, BDVLRST FROM ");
      ql.Identificador(wLinhas->GetTableName()) << " WHERE BDSESSAO = " << wLinhas->GetSessaoImp()
                                                << " AND BDCODEMP = " << FCodEmp << " AND BDCHAVE = " << wChave;
      for (const auto& v : c.ConsultaSQL(ql.Texto())) {
        const std::string wTexto = TImportacaoRedZVARCFOP::ObservacaoDaLeitura(
            wModelo, wMoeda(v[1]), wMoeda(l[8]), wMoeda(l[9]), wProximo, wCOO, l[6].IsNull() ? 0 : l[6].AsInt64Def());
        TTextoSQL ul("UPDATE ");
        ul.Identificador(wLinhas->GetTableName()) << " SET BDOBSERVACAO = ";
        ul.Literal(wTexto);
        ul << " WHERE BDSESSAO = " << wLinhas->GetSessaoImp() << " AND BDCODEMP = " << FCodEmp
           << " AND BDCHAVE = " << wChave << " AND BDORDEMVARCFOP = " << v[0].AsInt64Def();
        c.ExecSQL(ul.Texto());
      }
    }
    wProximo = wCOO + 1;
  }
}

// ---- C425 / D370 ----------------------------------------------------------------------------------

namespace uImportacaoSpedMGRReducaoZ_ {

// What the three forms of an item total share: company, reading, the line's values, its product
// and the PIS and COFINS extension lines (an item under an ISS total, a service, keeps its CST and
// bases as the others: without them its revenue reached no register of the contributions).
void ComumC425(TImportacaoSpedMGR& I, TImportacaoRedZC425Padrao& w) {
  using M = TImportacaoSpedMGR;
  const bool wD370 = UpperCase(I.Campo(1)) == "D370";
  w.SetCodEmpLay(I.GetCodEmp());
  w.SetChaveLay(I.FChaveMRC);
  if (wD370) {
    w.SetQtdAcuLay(M::GetValorCurr(I.Campo(4)));
    w.SetVlrAcuLay(M::GetValorCurr(I.Campo(3)));
    w.SetBaseICMSLay(M::GetValorCurr(I.Campo(5)));
    w.SetVlrICMSLay(M::GetValorCurr(I.Campo(6)));
    const int wIBGE = Inteiro(I.Campo(2));
    if (wIBGE > 0) {
      TTextoSQL q("SELECT BDCODCID, BDNOMCID FROM TCIDADE WHERE BDCODIBGE = ");
      q << wIBGE;
      const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
      if (!l.empty()) {
        w.SetCodCidLay(static_cast<int>(l[0][0].AsInt64Def()));
        w.SetNomeCid(l[0][1].AsStringDef());
      }
    }
    return;
  }
  w.SetQtdAcuLay(M::GetValorCurr(I.Campo(3)));
  w.SetVlrAcuLay(M::GetValorCurr(I.Campo(5)));
  w.SetVlrPISLay(M::GetValorCurr(I.Campo(6)));
  w.SetVlrCofinsLay(M::GetValorCurr(I.Campo(7)));
  const std::string wCodigo = M::GetCodigoItemArquivo(Trim(I.Campo(2)));
  w.SetCodProdArqLay(wCodigo);
  w.SetCodProdLay(I.GetCodProdRegistro(wCodigo));
  if (const auto n = I.FListaNCM.find(wCodigo); n != I.FListaNCM.end()) w.SetNCMPRODLay(n->second);
  const std::vector<std::string> p = I.GetRegKVT("C425_KVT_PIS");
  if (p.empty()) return;
  auto C = [](const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); };
  w.SetCSTPISLay(Trim(C(p, 2)));
  w.SetVl_Bc_PISLay(M::GetValorCurr(C(p, 3)));
  w.SetAliq_PISLay(M::GetValorCurr(C(p, 4)));
  w.SetQuant_Bc_PISLay(M::GetValorCurr(C(p, 5)));
  w.SetAliq_PIS_QuantLay(M::GetValorCurr(C(p, 6)));
  const std::vector<std::string> f = I.GetRegKVT("C425_KVT_COFINS");
  if (f.empty()) return;
  w.SetCSTCOFLay(Trim(C(f, 2)));
  w.SetVl_Bc_CofinsLay(M::GetValorCurr(C(f, 3)));
  w.SetAliq_CofinsLay(M::GetValorCurr(C(f, 4)));
  w.SetQuant_Bc_CofinsLay(M::GetValorCurr(C(f, 5)));
  w.SetAliq_Cofins_QuantLay(M::GetValorCurr(C(f, 6)));
}

}  // namespace uImportacaoSpedMGRReducaoZ_

void TImportacaoSpedMGR::SetDadosC425() {
  if (!FImportarMRC) return;
  TImportacaoRedZC425& w = FGravadoresRedZ->FC425;
  const bool wD370 = UpperCase(Campo(1)) == "D370";
  w.InicializaVariaveis();
  w.SetOrdemTotLay(FOrdemTot);
  w.SetNumTotLay(FNumTotC425);
  w.SetDescTotLay(FDescTot);
  RZSped::ComumC425(*this, w);
  w.SetServico(FLancouRedZISSQN);
  w.SetDAOAcoesTroca(FGravadoresRedZ->FPlano.get());
  w.SetRegistro();
  if (FGeraC490Empresa || wD370) {
    TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO;
    const Currency wContab = FLancouRedZISSQN ? z->CampoMoeda("BDISSQN") : GetValorCurr(Campo(wD370 ? 3 : 5));
    const Currency wOutras = FLancouRedZISSQN ? z->CampoMoeda("BDNAOINCIDISS") : Currency();
    SetVariasCFOPS(w.GetDAOC425(), w.GetCodNatLay(), w.GetBaseICMSLay(), w.GetAliqICMSLay(), w.GetVlrICMSLay(), wOutras,
                   wContab, "");
  }
}

void TImportacaoSpedMGR::SetDadosC425Aliq() {
  if (!FImportarMRC) return;
  TGravadoresReducaoZ& g = *FGravadoresRedZ;
  TImportacaoRedZC425Aliq& w = g.FC425Aliq;
  const bool wD370 = UpperCase(Campo(1)) == "D370";
  // A company that builds its C490 rows, and every D370 line: the rate row comes from the items,
  // each line's value at the totalizer's rate. It is written (or found) first, so that the item
  // goes under it: merged into the product's row of that rate, else numbered next.
  const bool wRefaz = FGeraC490Empresa || wD370;
  const int wNumTot = wD370 && FNumTotC425Aliq == 0 ? 1 : FNumTotC425Aliq;
  int wOrdemICMS = FOrdemICMSRedZ;
  const Currency wValor = ArredondaKVT(GetValorCurr(Campo(wD370 ? 3 : 5)), 2);
  if (wRefaz && wValor > Currency()) {
    const Currency wAliq = ArredondaKVT(FAliqICMSRedZVarAliq, 4);
    TImportacaoVarAliqRedZ& t = g.FVarAliq;
    t.InicializaVariaveis();
    t.SetCodEmpLay(FCodEmp);
    t.SetChaveMRCLay(FChaveMRC);
    t.SetBaseICMSLay(wValor);
    t.SetAliqICMSLay(wAliq);
    t.SetVlrICMSLay(ArredondaKVT(wValor * wAliq / Currency(100), 2));
    if (t.SetRegistro()) ++FNumTotC425Aliq;
    wOrdemICMS = t.GetOrdemICMSLay();
  }
  w.InicializaVariaveis();
  w.SetOrdemTotLay(1);
  w.SetOrdemICMSLay(wOrdemICMS);
  w.SetNumTotLay(wNumTot);
  RZSped::ComumC425(*this, w);
  w.SetAliqICMSVarAliqLay(FAliqICMSRedZVarAliq);
  w.SetDAOAcoesTroca(FGravadoresRedZ->FPlano.get());
  w.SetRegistro();
  if (wRefaz)
    SetVariasCFOPS(w.GetDAOC425(), w.GetCodNatLay(), w.GetBaseICMSLay(), w.GetAliqICMSLay(), w.GetVlrICMSLay(),
                   Currency(), GetValorCurr(Campo(wD370 ? 3 : 5)), "");
}

void TImportacaoSpedMGR::SetDadosC425AliqISS() {
  if (!FImportarMRC) return;
  TImportacaoRedZC425AliqISS& w = FGravadoresRedZ->FC425AliqISS;
  const bool wD370 = UpperCase(Campo(1)) == "D370";
  w.InicializaVariaveis();
  w.SetOrdemTotLay(1);
  w.SetOrdemISSLay(FOrdemISSRedZ);
  w.SetNumTotLay(FNumTotC425AliqISS);
  RZSped::ComumC425(*this, w);
  w.SetAliqISSVarAliqLay(FAliqISSRedZVarAliq);
  w.SetDAOAcoesTroca(FGravadoresRedZ->FPlano.get());
  w.SetRegistro();
  if (FGeraC490Empresa || wD370)
    SetVariasCFOPS(w.GetDAOC425(), RZSped::cNatServico, w.GetBaseISSLay(), FAliqISSRedZVarAliq, w.GetVlrISSLay(),
                   Currency(), GetValorCurr(Campo(wD370 ? 3 : 5)), "");
}

// ---- C460 / C470 / C480 ---------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosDocECF() {
  if (!FImportarMRC) return;
  TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO;
  TOKA_EMP_TDOCECFMGR* d = z->GetDAODocECF();
  ++FOrdemDocECF;
  const TDateTime wDataRedZ = z->CampoData("BDDATAREDZ");
  d->Append();
  d->SetCODEMP(FCodEmp);
  d->SetCHAVE(FChaveMRC);
  d->SetORDEMDOCECF(FOrdemDocECF);
  const std::string wSit = Trim(Campo(3));
  if (!wSit.empty()) d->SetCODSITNF(RZSped::Inteiro(wSit));
  TTextoSQL q("SELECT BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS FROM OKA_BASE_TTABDOCFIS WHERE BDDOCFIS = ");
  q.Literal(Trim(Campo(2)));
  const auto m = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  if (!m.empty()) {
    d->SetCODDOCFIS(static_cast<int>(m[0][0].AsInt64Def()));
    if (TField* f = d->FindField("BDDOCFIS")) f->SetAsString(m[0][1].AsStringDef());
    if (TField* f = d->FindField("BDDESCDOCFIS")) f->SetAsString(m[0][2].AsStringDef());
  }
  const std::string wDoc = TiraTodosSinais(Campo(9));
  if (!wDoc.empty())
    SetCodigoTerceiro(d, TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDoc), "BDCNPJTER", "BDNOMETER",
                      "BDALTCODTER", "BDCODTER");
  if (!Trim(Campo(5)).empty())
    d->SetDATAEMI(GetDataFormatada(Campo(5)));
  else if (wSit == "02" || wSit == "03")
    d->SetDATAEMI(wDataRedZ);
  d->SetNUMDOCCOO(RZSped::Inteiro(Campo(4)));
  d->SetVALTOT(GetValorCurr(Campo(6)).ToDouble());
  d->SetVALPIS(GetValorCurr(Campo(7)).ToDouble());
  d->SetVALCOFINS(GetValorCurr(Campo(8)).ToDouble());
  d->SetSESSAO(d->GetSessaoImp());
  d->Post();
}

void TImportacaoSpedMGR::SetDadosItemDocECF() {
  if (!FImportarMRC) return;
  TImportacaoRedZItemDocECF_C470& w = FGravadoresRedZ->FC470;
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveLay(FChaveMRC);
  w.SetOrdemDocECFLay(FOrdemDocECF);
  const std::string wCodigo = GetCodigoItemArquivo(Trim(Campo(2)));
  w.SetCodProdArqLay(wCodigo);
  w.SetCodProdLay(GetCodProdRegistro(wCodigo));
  w.SetCodNatLay(GetNaturezaCFOP(Campo(8)));
  w.SetCodCSTICMSLay(Trim(Campo(7)));
  w.SetAliqICMSLay(GetValorCurr(Campo(9)));
  w.SetQtdItemLay(GetValorCurr(Campo(3)));
  w.SetQtdItemCanLay(GetValorCurr(Campo(4)));
  w.SetVlrTotProLay(GetValorCurr(Campo(6)));
  w.SetVlrPISLay(GetValorCurr(Campo(10)));
  w.SetVlrCofinsLay(GetValorCurr(Campo(11)));
  w.SetVlrICMS(GetValorCurr(Campo(6)) * GetValorCurr(Campo(9)) / Currency(100));
  w.SetInconsistencias_KVT(GetInconsistenciasKVT());
  if (const auto n = FListaNCM.find(wCodigo); n != FListaNCM.end()) w.SetNCMPRODLay(n->second);
  auto C = [](const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); };
  const std::vector<std::string> p = GetRegKVT("C470_KVT_PIS");
  if (!p.empty()) {
    w.SetCodCSTPISLay(Trim(C(p, 2)));
    w.SetVl_BC_PISLay(GetValorCurr(C(p, 3)));
    w.SetAliq_PISLay(GetValorCurr(C(p, 4)));
    w.SetQuant_BC_PISLay(GetValorCurr(C(p, 5)));
    w.SetAliq_PIS_QuantLay(GetValorCurr(C(p, 6)));
    const std::vector<std::string> f = GetRegKVT("C470_KVT_COFINS");
    if (!f.empty()) {
      w.SetCodCSTCOFLay(Trim(C(f, 2)));
      w.SetVl_BC_CofinsLay(GetValorCurr(C(f, 3)));
      w.SetAliq_CofinsLay(GetValorCurr(C(f, 4)));
      w.SetQuant_BC_CofinsLay(GetValorCurr(C(f, 5)));
      w.SetAliq_Cofins_QuantLay(GetValorCurr(C(f, 6)));
    }
  }
  w.SetRegistro();
}

void TImportacaoSpedMGR::SetDadosC480() {
  if (!FImportarMRC) return;
  TGravadoresReducaoZ& g = *FGravadoresRedZ;
  TImportacaoLancamentoC480& w = g.FC480;
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveLay(FChaveMRC);
  w.SetOrdemDocECF(FOrdemDocECF);
  w.SetOrdemDocECFItem(g.FC470.GetOrdemC470());
  w.SetCodMotivoLay(Trim(Campo(2)));
  w.SetQtdConvertida(GetValorExt(Campo(3)));
  w.SetUnidMedidaLay(Trim(Campo(4)));
  w.SetVlrUnitConvert(GetValorExt(Campo(5)));
  w.SetVlrUnitICMSEfetivo(GetValorExt(Campo(6)));
  w.SetVlrUnitICMSOP(GetValorExt(Campo(7)));
  w.SetVlrUnitICMSOPEstoq(GetValorExt(Campo(8)));
  w.SetVlrUnitICMSSTEstoq(GetValorExt(Campo(9)));
  w.SetVlrUnitFCPSTEstoq(GetValorExt(Campo(10)));
  w.SetVlrUnitICMSSTRestit(GetValorExt(Campo(11)));
  w.SetVlrUnitFCPSTRestit(GetValorExt(Campo(12)));
  w.SetVlrUnitICMSSTCompl(GetValorExt(Campo(13)));
  w.SetVlrUnitFCPSTCompl(GetValorExt(Campo(14)));
  w.SetRegistro();
}

// ---- C490 / D390 ----------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosC490(bool prD390) {
  if (!FImportarMRC) return;
  TImportacaoRedZ490& w = FGravadoresRedZ->FC490;
  ++FOrdemC490;
  w.InicializaVariaveis();
  w.SetEditckObservacoes(GetCheckBoxChecked(FEditCkObservacoes));
  w.SetCODEMP(FCodEmp);
  w.SetCHAVE(FChaveMRC);
  w.SetORDEMTOT(FOrdemC490);
  const std::string wCST = Trim(Campo(2));
  const int wNat = GetNaturezaCFOP(Campo(3));
  w.SetCSTICMS(wCST);
  w.SetCODNAT(wNat);
  const Currency wICMS = GetValorCurr(Campo(prD390 ? 10 : 7)), wBase = GetValorCurr(Campo(prD390 ? 9 : 6)),
                 wOper = GetValorCurr(Campo(5)), wAliq = GetValorCurr(Campo(4));
  w.SetVLRICMS(wICMS);
  w.SetBASEICMS(wBase);
  w.SetVLROPER(wOper);
  w.SetALIQTOT(wAliq);
  w.SetCODEXP(Trim(Campo(prD390 ? 11 : 8)));
  w.SetRegistro();
  TDAOFactory* d = FOKA_EMP_TREDZDAO->GetDAORedZC490();
  if (prD390) {
    // A D390 line feeds nothing here and keeps no analytic row.
    if (d->GetRecNo() > 0) d->Delete();
    return;
  }
  if (!FGeraC490Empresa) SetVariasCFOPS(d, wNat, wBase, wAliq, wICMS, wOper, Currency(), wCST);
}

void TImportacaoSpedMGR::AplicaTrocaC425Completa() {
  TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO;
  TOKA_BASE_TPLANOACOESTROCAMGR* p = FGravadoresRedZ ? FGravadoresRedZ->FPlano.get() : nullptr;
  TStringList* wLeituras = p ? p->GetListaChavesReducaoZImportacao() : nullptr;
  if (!z || z->GetSessaoImp() <= 0 || !wLeituras || wLeituras->Count() == 0) return;
  z->GetRealizaTrocaC425CompletaPlanoTroca(wLeituras);
  // Rebuilt once: a later call of the same pass finds nothing to do.
  wLeituras->Clear();
}

}  // namespace escrita
