// The cash-register (MRC) file import: see the header.

#include "import/other/uImportacaoMRCMGR.h"

#include <filesystem>
#include <fstream>

#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "import/other/uImportacaoPAFECFMGR.h"
#include "import/other/uLeiturasArquivoRedZ.h"
#include "import/writers/uImportacaoRedZVARCFOP.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZSNDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "simples/uAtualizacaoBasesSNDBMGR.h"

namespace escrita {

struct TImportacaoMRCMGR::TGravadoresMRC {
  TImportacaoRedZVARCFOP FVarCFOP;
  TImportacaoRedZSimples FSimples;
  std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> FPlano;
};

namespace uImportacaoMRCMGR_ {

constexpr const char* cTelaRevisaoMRC = "TfrImportacaoMRCTreeView";
constexpr int cTipoMRC = 114;

std::string CampoMRC(const std::string& prLinha, int prIni, int prTam) {
  if (prIni < 1 || static_cast<size_t>(prIni) > prLinha.size()) return std::string();
  return prLinha.substr(static_cast<size_t>(prIni - 1), static_cast<size_t>(prTam));
}

int InteiroMRC(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(t);
}

// An amount of the file: its digits with two implied decimals (empty: 0); anything else ends the
// run with its line.
Currency ValorMRC(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.empty()) return Currency();
  if (t.find_first_not_of("0123456789") != std::string::npos || t.size() > 16)
    throw Exception("valor inválido: \"" + t + "\"");
  return Currency::FromRaw(std::stoll(t) * 100);
}

}  // namespace uImportacaoMRCMGR_

using namespace uImportacaoMRCMGR_;

TImportacaoMRCMGR::TImportacaoMRCMGR(TComponent* prOwner) : TImportacao_EmpresaDataIniFim_Torvane_MGR(prOwner) {}

TImportacaoMRCMGR::~TImportacaoMRCMGR() { LiberaDAOs(); }

TImportacaoMRCMGR* TImportacaoMRCMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoMRCMGR(prOwner);
  w->Inicializa();
  return w;
}

void TImportacaoMRCMGR::LiberaDAOs() {
  FListaDAO.clear();
  FListaSessao.clear();
  FGravadores.reset();
  while (!FObjetosRun.empty()) {
    TComponent* c = FObjetosRun.back();
    FObjetosRun.pop_back();
    bool wVivo = false;
    for (int i = 0; i < ComponentCount() && !wVivo; ++i) wVivo = Components(i) == c;
    if (wVivo) delete c;
  }
  FReducaoZDAO = nullptr;
  FMaquinaMRCDAO = nullptr;
  FDAOEmpresaSQL = nullptr;
}

void TImportacaoMRCMGR::CriaDAONodos() {
  LiberaDAOs();
  std::vector<TComponent*> wJa;
  for (int i = 0; i < ComponentCount(); ++i) wJa.push_back(Components(i));
  const TDateTime d = GetDataIni().Value > 0 ? GetDataIni() : Date();
  FDAOEmpresaSQL = TEmpresasMGR::CreateMgr(this);
  {
    TTextoSQL q("select a.* from SP_CONSULTAEMPRESAS_SIS(");
    q << YearOf(d) * 100 + MonthOf(d) << ", " << FCodEmp << ", 0) a";
    FDAOEmpresaSQL->CommandText(q.Texto());
    FDAOEmpresaSQL->First();
    FSimples = TSimplesNacional_Util::IsOptanteSimplesNacional(FDAOEmpresaSQL);
  }
  CriaDAOsLeiturasRedZ(this, FCodEmp, FMaquinaMRCDAO, FReducaoZDAO);
  FGravadores = std::make_unique<TGravadoresMRC>();
  TGravadoresMRC& g = *FGravadores;
  PreparaGravadoresLinhasRedZ(FReducaoZDAO, g.FVarCFOP, g.FSimples, g.FPlano);
  g.FVarCFOP.SetDAOAcoesTroca(g.FPlano.get());
  for (int i = 0; i < ComponentCount(); ++i)
    if (std::find(wJa.begin(), wJa.end(), Components(i)) == wJa.end()) FObjetosRun.push_back(Components(i));
  SetListaSessaoDAO();
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
}

void TImportacaoMRCMGR::SetListaSessaoDAO() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetListaSessaoDAO();
  JuntaSessaoLeiturasRedZ(FListaSessao, FMaquinaMRCDAO, FReducaoZDAO);
}

void TImportacaoMRCMGR::Execute() {
  FCancelado = FRecusado = false;
  FTotRedZ = FNaPacote = 0;
  FMaquinas.Limpa();
  FPrimeiras.clear();
  FImportacaoVazia = true;
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  if (PeriodoInvertido() || PeriodoArquivado()) {
    FRecusado = true;
    return;
  }
  try {
    CriaDAONodos();
    if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo dados do MRC, aguarde...");
    for (const std::string& a : FArquivo.FFileList) {
      std::ifstream f(a, std::ios::binary);
      if (!f) {
        if (FInconsistencias)
          FInconsistencias->Add_Erro("Arquivo: '" + std::filesystem::path(a).filename().string() +
                                     "', erro: arquivo não encontrado.");
        continue;
      }
      for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if ((FStatus && FStatus->getCancel()) || Cancelado()) {
          FCancelado = true;
          break;
        }
        if (!IsAscii(l) && IsValidUtf8(l)) l = Utf8ToWin1252(l);
        if (Trim(l).empty()) continue;
        SetDados(l);
      }
      if (FCancelado) break;
    }
    if (!FCancelado) {
      CheckWrite();
      SetAjusteGTInicial();
    }
  } catch (const EInterrompido&) {
    throw;
  } catch (const std::exception& e) {
    DescartaSessao();
    FRecusado = true;
    if (FInconsistencias) FInconsistencias->Add_Erro(std::string("Erro ao extrair dados do MRC: ") + e.what());
    return;
  }
  if (FCancelado) {
    DescartaSessao();
    return;
  }
  SetDadosFinais();
  ChamaProcessoTreeView();
}

void TImportacaoMRCMGR::SetDados(const std::string& prLinha) {
  SetDadosMaquinaMRC(prLinha);
  const int wAntes = FTotRedZ;
  SetDadosRedZ(prLinha);
  if (FTotRedZ == wAntes) return;
  // Each line is a whole reading: a packet ends between two lines.
  const int wPacote = FPacote > 0 ? FPacote : FReducaoZDAO->GetPacketRecords();
  if (++FNaPacote >= wPacote) CheckWrite();
}

void TImportacaoMRCMGR::CheckWrite() {
  if (!FReducaoZDAO) return;
  FNaPacote = 0;
  EnviaArvoreSessaoRedZ(FMaquinaMRCDAO);
  EnviaArvoreSessaoRedZ(FReducaoZDAO);
}

void TImportacaoMRCMGR::SetDadosMaquinaMRC(const std::string& prLinha) {
  const int wTipo = InteiroMRC(CampoMRC(prLinha, 227, 1));
  const TMaquinasLeiturasRedZ::TMaquina w = FMaquinas.Maquina(
      FMaquinaMRCDAO, FCodEmp, InteiroMRC(CampoMRC(prLinha, 224, 3)), Trim(CampoMRC(prLinha, 228, 20)),
      [&](TOKA_BASE_TCADMAQMRCMGR& m, TOKA_BASE_TCADMAQMRCMGR*) {
        m.FieldByName("BDTIPOMAQ").SetAsInteger(wTipo > 0 ? wTipo - 1 : 0);
        if (TField* f = m.FindField("BDSERIE")) f->SetAsString(Trim(CampoMRC(prLinha, 30, 3)));
        if (TField* f = m.FindField("BDESPECIE")) f->SetAsString(Trim(CampoMRC(prLinha, 27, 3)));
      });
  FOrdemMaq = w.Ordem;
  FAltOrdemMaq = w.AltOrdem;
}

void TImportacaoMRCMGR::SetDadosRedZ(const std::string& prLinha) {
  FOrdemVarCFOP = FOrdemICMS = 0;
  FCondPgto = InteiroMRC(CampoMRC(prLinha, 33, 1)) - 1;
  if (FCondPgto < 0) FCondPgto = 0;
  // The nature code of the line's CFOP: its digits padded with zeros to seven (5.102 is 5102000).
  std::string wCFOP = TiraTodosSinais(Trim(CampoMRC(prLinha, 34, 5)));
  if (wCFOP.size() < 7) wCFOP += std::string(7 - wCFOP.size(), '0');
  const int wNatLinha = InteiroMRC(wCFOP);
  FCodNat = FCodNatEdit > 0 ? FCodNatEdit : wNatLinha;
  FCodNatST = FCodNatSTEdit > 0 ? FCodNatSTEdit : wNatLinha;
  FCodNatISS = FCodNatISSEdit > 0 ? FCodNatISSEdit : 5933000;
  if (!FEspecie.empty() && UpperCase(Trim(FEspecie)) != UpperCase(Trim(CampoMRC(prLinha, 27, 3)))) return;
  if (!FSerie.empty() && UpperCase(Trim(FSerie)) != UpperCase(Trim(CampoMRC(prLinha, 30, 3)))) return;
  if (FEditCondPagto && FEditCondPagto->ItemIndex() > 0 && FEditCondPagto->ItemIndex() != FCondPgto + 1) return;
  const std::string wTextoData = Trim(CampoMRC(prLinha, 1, 8));
  TDateTime wData;
  if (wTextoData.size() != 8 || wTextoData.find_first_not_of("0123456789") != std::string::npos ||
      !TryEncodeDate(std::stoi(wTextoData.substr(0, 4)), std::stoi(wTextoData.substr(4, 2)),
                     std::stoi(wTextoData.substr(6, 2)), wData))
    throw Exception("data inválida: \"" + wTextoData + "\"");
  if (GetDataIni().Value > 0 && wData < GetDataIni()) return;
  if (GetDataFim().Value > 0 && GetDataFim() < wData) return;
  auto V = [&](int p) { return ValorMRC(CampoMRC(prLinha, p, 14)); };
  const Currency wGTIni = V(260), wGTFin = V(274), wISS = V(1364);
  const int wCRO = InteiroMRC(CampoMRC(prLinha, 1184, 6)), wCRZ = InteiroMRC(CampoMRC(prLinha, 358, 6));
  const int wNr = InteiroMRC(CampoMRC(prLinha, 224, 3));
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  if (FAltOrdemMaq == 0 && z->ExisteChaveUnica(FCodEmp, FOrdemMaq, Variant(), wData, wCRO, wCRZ) > 0 && FInconsistencias)
    FInconsistencias->Add_Atencao("Maquina: " + std::to_string(wNr) + ", Data: " + FormatDateTime("dd/mm/yyyy", wData) +
                                  ", Posição do CRO: " + std::to_string(wCRO) + ", Posição do CRZ: " +
                                  std::to_string(wCRZ) + " já gravada na base: a redução Z não será gravada novamente.");
  ++FTotRedZ;
  const int wChave = z->GetChaveRedZ(FCodEmp, 0);
  z->Append();
  z->SetSESSAO(z->GetSessaoImp());
  z->FN("BDCODEMP").SetAsInteger(FCodEmp);
  z->FN("BDCHAVE").SetAsInteger(wChave);
  z->FN("BDORDEMMAQ").SetAsInteger(FOrdemMaq);
  z->FN("BDDATAREDZ").SetAsDateTime(wData);
  z->FN("BDCODSTATUSLAN").SetAsInteger(2);
  z->FN("BDNUMCUPINI").SetAsInteger(InteiroMRC(CampoMRC(prLinha, 248, 6)));
  z->FN("BDNUMCUPFIN").SetAsInteger(InteiroMRC(CampoMRC(prLinha, 254, 6)));
  z->FN("BDPOSCRO").SetAsInteger(wCRO);
  z->FN("BDPOSCRZ").SetAsInteger(wCRZ);
  z->FN("BDNUMCOO").SetAsInteger(InteiroMRC(CampoMRC(prLinha, 1190, 6)));
  z->FN("BDVALGTFINAL").SetAsCurrency(wGTFin);
  z->FN("BDVALVENBRU").SetAsCurrency(wGTFin - wGTIni);
  const std::vector<std::pair<const char*, int>> wColunas = {
      {"BDNAOINCIDICMS", 330},      {"BDSTICMS", 344},         {"BDISENTASICMS", 316},        {"BDISSQN", 1364},
      {"BDALIQISSQN", 1196},        {"BDISENTASISS", 1210},    {"BDNAOINCIDISS", 1224},       {"BDVALOPNFISCAIS", 1238},
      {"BDVALCANCOPNFISCAIS", 1336}, {"BDVALACREOPNFISCAIS", 1308}, {"BDVALDESCOPNFISCAIS", 1266}, {"BDVALIOF", 1350},
      {"BDVALCANCICMS", 288},       {"BDVALACREICMS", 1280},   {"BDVALDESCICMS", 302},        {"BDVALCANCISSQN", 1322},
      {"BDVALACREISSQN", 1294},     {"BDVALDESCISSQN", 1252}};
  for (const auto& [c, p] : wColunas) z->FN(c).SetAsCurrency(V(p));
  z->FN("BDVALGTINI").SetAsCurrency(wGTIni);
  z->FN("BDNRMAQ").SetAsInteger(wNr);
  z->FN("BDSERIEMAQ").SetAsString(Trim(CampoMRC(prLinha, 228, 20)));
  z->FN("BDALTORDEMMAQ").SetAsInteger(FAltOrdemMaq);
  z->FN("BDCODTIPO").SetAsInteger(cTipoMRC);
  if (TField* f = z->FindField("BDTIPOLANINCLU")) f->SetAsInteger(cTipoMRC);
  z->FN("BDCODUSU").SetAsInteger(WP_CODIGOUSUARIO());
  if (TField* f = z->FindField("BDCODUSUINCLU")) f->SetAsInteger(WP_CODIGOUSUARIO());
  z->Post();
  // The first reading of each machine gives its initial grand total.
  const int wSeq = FMaquinas.Da(wNr, Trim(CampoMRC(prLinha, 228, 20))).Sequencia;
  if (auto it = FPrimeiras.find(wSeq); it == FPrimeiras.end() || wData < it->second.first)
    FPrimeiras[wSeq] = {wData, wGTIni};
  // ISS.
  if (wISS > Currency()) {
    FRedBCICMS = FBaseICMS = FAliqICMS = FVlrICMS = FIsentasICMS = FOutrasICMS = Currency();
    FVlrContab = wISS;
    FCodNatVarCFOP = FCodNatISS;
    SetDadosVarCFOP(wChave);
  }
  if (wGTFin - wGTIni == Currency()) {
    TImportacaoRedZVARCFOP& w = FGravadores->FVarCFOP;
    w.InicializaVariaveis();
    w.SetCODEMP_Lay(FCodEmp);
    w.SetCHAVE_Lay(wChave);
    w.SetORDEMVARCFOP_Lay(1);
    w.SetCODNAT_Lay(5102000);
    w.SetCONDPGTO_Lay(0);
    w.SetRegistro();
    FOrdemVarCFOP = std::max(FOrdemVarCFOP, 1);
  }
  SetDadosVarAliq(prLinha, wChave);
  // Exempt and not taxed sales, one line.
  const Currency wNaoInc = V(330), wIsentas = V(316);
  if (wNaoInc + wIsentas > Currency()) {
    FRedBCICMS = FBaseICMS = FAliqICMS = FVlrICMS = Currency();
    FVlrContab = wNaoInc + wIsentas;
    FIsentasICMS = wIsentas;
    FOutrasICMS = wNaoInc;
    FCodNatVarCFOP = FCodNat;
    SetDadosVarCFOP(wChave);
  }
  const Currency wST = V(344);
  if (wST > Currency()) {
    FRedBCICMS = FBaseICMS = FAliqICMS = FVlrICMS = FIsentasICMS = FOutrasICMS = Currency();
    FVlrContab = wST;
    FCodNatVarCFOP = FCodNatST;
    SetDadosVarCFOP(wChave);
  }
}

void TImportacaoMRCMGR::SetDadosVarAliq(const std::string& prLinha, int prChave) {
  auto V = [&](int p, int t) {
    const std::string c = Trim(CampoMRC(prLinha, p, t));
    if (c.empty()) return Currency();
    if (c.find_first_not_of("0123456789") != std::string::npos) throw Exception("valor inválido: \"" + c + "\"");
    return Currency::FromRaw(std::stoll(c) * 100);
  };
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  for (int i = 0; i < 9; ++i) {
    const Currency wBase = V(464 + 14 * i, 14), wRed = V(590 + 5 * i, 5), wBaseRed = V(635 + 14 * i, 14),
                   wAliq = V(761 + 5 * i, 5), wICMS = V(806 + 14 * i, 14), wIsentas = V(932 + 28 * i, 14),
                   wOutras = V(946 + 28 * i, 14);
    if (!(wBase + wRed + wBaseRed + wAliq + wICMS + wIsentas + wOutras > Currency())) continue;
    FCodNatVarCFOP = FCodNat;
    if (!FSimples) {
      TDAOFactory* a = z->GetOKA_EMP_TREDZVARALIQ();
      a->Append();
      a->SetSESSAO(a->GetSessaoImp());
      a->FN("BDCODEMP").SetAsInteger(FCodEmp);
      a->FN("BDCHAVE").SetAsInteger(prChave);
      a->FN("BDORDEMICMS").SetAsInteger(++FOrdemICMS);
      a->FN("BDBASEICMS").SetAsCurrency(wBase);
      for (const auto& [c, v] : std::vector<std::pair<const char*, Currency>>{{"BDREDBCICMS", wRed},
                                                                               {"BDBASEREDICMS", wBaseRed},
                                                                               {"BDISENTASICMS", wIsentas},
                                                                               {"BDOUTRASICMS", wOutras}})
        if (TField* f = a->FindField(c)) f->SetAsCurrency(v);
      a->FN("BDALIQICMS").SetAsCurrency(wAliq);
      a->FN("BDVLRICMS").SetAsCurrency(wICMS);
      a->Post();
      FRedBCICMS = wRed;
      FBaseICMS = wBase;
      FAliqICMS = wAliq;
      FVlrICMS = wICMS;
      FIsentasICMS = wIsentas;
      FOutrasICMS = wOutras;
      FVlrContab = wBase;
    } else {
      // Simples Nacional: the sales are not taxed.
      if (z->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(prChave)})) {
        z->Edit();
        z->FN("BDNAOINCIDICMS").SetAsCurrency(z->FN("BDNAOINCIDICMS").AsCurrency() + wBase);
        z->Post();
      }
      FRedBCICMS = FBaseICMS = FAliqICMS = FVlrICMS = FIsentasICMS = Currency();
      FOutrasICMS = FVlrContab = wBase;
    }
    SetDadosVarCFOP(prChave);
  }
}

void TImportacaoMRCMGR::SetDadosVarCFOP(int prChave) {
  if (!(RoundCurrency(FVlrContab, 2) > Currency())) return;
  TGravadoresMRC& g = *FGravadores;
  TDAOFactory* L = FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP();
  TImportacaoRedZVARCFOP& w = g.FVarCFOP;
  w.InicializaVariaveis();
  w.SetCODEMP_Lay(FCodEmp);
  w.SetCHAVE_Lay(prChave);
  w.SetORDEMVARCFOP_Lay(FOrdemVarCFOP + 1);
  w.SetCODNAT_Lay(FCodNatVarCFOP);
  w.SetCONDPGTO_Lay(FCondPgto);
  w.SetREDBCICMS_Lay(FRedBCICMS);
  w.SetBASEICMS_Lay(FBaseICMS);
  w.SetALIQICMS_Lay(FAliqICMS);
  w.SetVLRICMS_Lay(FVlrICMS);
  w.SetISENTASICMS_Lay(FIsentasICMS);
  w.SetOUTRASICMS_Lay(FOutrasICMS);
  w.SetVLRCONTAB_Lay(FVlrContab);
  w.SetModObsNoFinal(true);
  // The writer adds onto the reading's line of the nature and rate when there is one.
  const int wAntes = L->RecordCount();
  w.SetRegistro();
  if (L->RecordCount() > wAntes) ++FOrdemVarCFOP;
  if (g.FSimples.GetDAORedZSimplesNacional() && !L->IsEmpty()) {
    TImportacaoRedZSimples& s = g.FSimples;
    s.SetCodEmpLay(FCodEmp);
    s.SetChaveLay(prChave);
    s.SetOrdemVarCFOPLay(L->FN("BDORDEMVARCFOP").AsInteger());
    s.SetOrdemSNRedZLay(1);
    s.SetVlrBaseLay(L->FN("BDVLRCONTAB").AsCurrency().ToDouble());
    s.SetCodNatLay(L->FN("BDCODNAT").AsInteger());
    s.SetRegistro(true, false);
  }
}

void TImportacaoMRCMGR::SetAjusteGTInicial() {
  const int sm = FMaquinaMRCDAO ? FMaquinaMRCDAO->GetSessaoImp() : 0;
  if (sm <= 0) return;
  for (const auto& [wSeq, p] : FPrimeiras) {
    TTextoSQL u("UPDATE TMP_OKA_BASE_TCADMAQMRC_TEMP SET BDVALGTINI = ");
    u << p.second << " WHERE BDSESSAO = " << sm << " AND BDCODEMP = " << FCodEmp << " AND BDORDEMMAQ = " << wSeq;
    TConexaoBanco::Atual().ExecSQL(u.Texto());
  }
}

void TImportacaoMRCMGR::SetDadosFinais() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetDadosFinais();
  if (!FReducaoZDAO || FTotRedZ == 0 || FReducaoZDAO->GetSessaoImp() <= 0) return;
  if (FSimples) {
    if (FStatus) FStatus->setPrimaryStatusLabel("Gerando bases do simples nacional...");
    TAtualizacaoBasesSNPadraoMGR::ExecutaParaSessao(TAtualizacaoBasesSNReducaoZMGR::CreateMgr(this, true), FCodEmp,
                                                    GetDataIni(), GetDataFim(), FReducaoZDAO->GetSessaoImp(),
                                                    FInconsistencias);
  }
  TOKA_EMP_TREDZVARCFOPMGR* wCfop = FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP();
  if (TOKA_EMP_TMOVCCREDZMGR* wCC = wCfop ? wCfop->GetOKA_EMP_TMOVCCPADRAO() : nullptr)
    wCC->AplicaPlanoCCAutoPeloBanco(TConexaoBanco::Atual(), FCodEmp, GetDataIni(), FReducaoZDAO->GetSessaoImp(), 0, 0,
                                    false, false, nullptr);
}

void TImportacaoMRCMGR::ChamaProcessoTreeView() {
  FImportacaoVazia = true;
  if (!FReducaoZDAO || (FTotRedZ == 0 && FMaquinas.Quantidade() == 0)) {
    if (!(GetExecucaoDesassistida() || RespondedorDesassistidoAtivo()))
      MessageDlgKVT("Não há dados a serem importados!", mtInformation, TMsgDlgButtons{mbOK}, 0);
    return;
  }
  FListaDAO = {FMaquinaMRCDAO, FReducaoZDAO};
  FImportacaoVazia = false;
  const std::vector<TObjetoTela> wObjetos = {TObjetoTela::Inteiro(FCodEmp), TObjetoTela(FInconsistencias),
                                             TObjetoTela(static_cast<TComponent*>(this))};
  TComponent* wDono = GetDonoExecucao() ? GetDonoExecucao() : Owner();
  std::vector<TComponent*> wDAOs(FListaDAO.begin(), FListaDAO.end());
  TPackagesUtil::CarregaFormParamsObjListaDAO(cTelaRevisaoMRC, wDono, wDAOs, wObjetos, wDAOs.front());
}

}  // namespace escrita
