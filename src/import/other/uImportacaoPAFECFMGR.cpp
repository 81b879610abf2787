// The PAF-ECF file import: see the header.

#include "import/other/uImportacaoPAFECFMGR.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "import/framework/uImportacaoA170.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "import/writers/uImportacaoRedZ60I.h"
#include "import/writers/uImportacaoRedZC425.h"
#include "import/writers/uImportacaoRedZItemDocECF.h"
#include "import/writers/uImportacaoRedZVARCFOP.h"
#include "import/writers/uImportacaoVarAliqRedZ.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZSNDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "simples/uAtualizacaoBasesSNDBMGR.h"

namespace escrita {

struct TImportacaoPAFECFMGR::TGravadores {
  TImportacaoVarAliqRedZ FVarAliq;
  TImportacaoRedZVARCFOP FVarCFOP;
  TImportacaoRedZSimples FSimples;
  TImportacaoRedZC425 FC425;
  TImportacaoRedZC425Aliq FC425Aliq;
  TImportacaoRedZ490 FC490;
  TImportacaoRedZItemDocECF_C470 FC470;
  std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> FPlano;
  TDadosInicializacaoMGR FDadosInicializacao;
  // The registry's products of the file codes of the items, registered once a run.
  std::map<std::string, int> FProdutos;
};

namespace uImportacaoPAFECFMGR_ {

constexpr const char* cTelaRevisaoPAF = "TfrImportacaoPAFECFTreeView";
constexpr const char* cSemDadosPAF = "Não há dados a serem importados!";
constexpr int cTipoPAFECF = 110;

// Characters prIni to prFim (from 1, both included) of the line; what exists of a shorter line.
std::string CampoPAF(const std::string& prLinha, int prIni, int prFim) {
  if (prIni < 1 || prFim < prIni || static_cast<size_t>(prIni) > prLinha.size()) return std::string();
  return prLinha.substr(static_cast<size_t>(prIni - 1), static_cast<size_t>(prFim - prIni + 1));
}

int InteiroPAF(const std::string& prTexto) {
  std::string t = Trim(prTexto);
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(t);
}

// A number of prTamanho digits with prDecimais implied decimals (empty: 0); any other character ends
// the run with its line.
Currency ValorPAF(const std::string& prTexto, int prDecimais) {
  const std::string t = Trim(prTexto);
  if (t.empty()) return Currency();
  if (t.find_first_not_of("0123456789") != std::string::npos || t.size() > 18)
    throw Exception("valor inválido: \"" + t + "\"");
  long long v = std::stoll(t);
  // Four decimals kept (a fifth and beyond rounded half up).
  int d = prDecimais;
  while (d > 4) {
    v = (v + 5) / 10;
    --d;
  }
  while (d < 4) {
    v *= 10;
    ++d;
  }
  return Currency::FromRaw(v);
}

// A date yyyymmdd (empty or invalid: the null date).
TDateTime DataPAF(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  TDateTime d;
  if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos ||
      !TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)), d))
    return TDateTime();
  return d;
}

bool LetraDigitoPAF(const std::string& c, char prLetra) {
  return c.size() >= 2 && c[0] == prLetra && c[1] >= '0' && c[1] <= '9';
}

std::string ChaveLeituraPAF(int prNr, TDateTime prData, int prCRO, int prCRZ) {
  return std::to_string(prNr) + "|" + FormatDateTime("yyyymmdd", prData) + "|" + std::to_string(prCRO) + "|" +
         std::to_string(prCRZ);
}

}  // namespace uImportacaoPAFECFMGR_

using namespace uImportacaoPAFECFMGR_;

void EnviaArvoreSessaoRedZ(TDAOFactory* prDAO) {
  std::vector<TDAOFactory*> w;
  std::function<void(TDAOFactory*)> wJunta = [&](TDAOFactory* d) {
    if (!d || !d->GetHugeFileForTpIntegracao() || std::find(w.begin(), w.end(), d) != w.end()) return;
    w.push_back(d);
    for (TDAOFactory* f : d->GetAggregates()) wJunta(f);
  };
  wJunta(prDAO);
  bool wPendentes = false;
  for (TDAOFactory* d : w) wPendentes = wPendentes || d->GetQtdPendentes() > 0;
  if (!wPendentes) return;
  TDAOFactory::CommitRetanningJuntos(std::vector<TDAOFactory*>(w.rbegin(), w.rend()));
  for (TDAOFactory* d : w) d->pLimparDao();
}

std::string ChaveAliquotaRedZ(int prCodEmp, int prChave, Currency prAliquota) {
  return std::to_string(prCodEmp) + "|" + std::to_string(prChave) + "|" + prAliquota.ToFixed(2);
}

// The rows a run stages go in transactions of many packets, each confirmed once it holds
// cLinhasPorTransacao item rows and at the end of the run (a packet confirmed on its own costs the
// database a synchronous write of its pages every time; the layer keeps a mark of each row written
// until its transaction ends, so a transaction of the whole run would hold memory growing with
// the file); what is open when the run stops is undone. Inside a transaction the caller opened,
// the caller's.
class TImportacaoPAFECFMGR::TTransacaoLeitura {
public:
  static constexpr int cLinhasPorTransacao = 10000;
  // prEmCurso points at it while it lives.
  TTransacaoLeitura(TConexaoBanco& prCon, TTransacaoLeitura*& prEmCurso) : FCon(prCon), FEmCurso(prEmCurso) {
    if (!FCon.InTransaction()) Inicia();
    FEmCurso = this;
  }
  ~TTransacaoLeitura() {
    FEmCurso = nullptr;
    if (FEstado && *FEstado == cAberta) try {
        FCon.Rollback();
      } catch (...) {
      }
  }
  TTransacaoLeitura(const TTransacaoLeitura&) = delete;
  TTransacaoLeitura& operator=(const TTransacaoLeitura&) = delete;
  // prLinhas more rows staged: past the limit, the transaction is confirmed and another begins.
  void Linhas(int prLinhas) {
    FLinhas += prLinhas;
    if (!FEstado || FLinhas < cLinhasPorTransacao) return;
    Confirma();
    Inicia();
  }
  void Confirma() {
    if (!FEstado || *FEstado == cConfirmada) return;
    // (undone by another hand: the rows staged in it are gone, the run cannot go on as if they were)
    if (*FEstado == cDesfeita) throw Exception("a gravação das leituras na sessão foi desfeita pelo banco de dados.");
    FCon.Commit();
  }

private:
  static constexpr int cAberta = 0, cConfirmada = 1, cDesfeita = 2;
  void Inicia() {
    FLinhas = 0;
    FCon.StartTransaction();
    FEstado = std::make_shared<int>(cAberta);
    FCon.AoTerminarTransacao([e = FEstado](bool prConfirmada) { *e = prConfirmada ? cConfirmada : cDesfeita; });
  }
  TConexaoBanco& FCon;
  TTransacaoLeitura*& FEmCurso;
  std::shared_ptr<int> FEstado;
  int FLinhas = 0;
};

TImportacaoPAFECFMGR::TImportacaoPAFECFMGR(TComponent* prOwner) : TImportacao_EmpresaDataIniFim_Torvane_MGR(prOwner) {}

TImportacaoPAFECFMGR::~TImportacaoPAFECFMGR() { LiberaDAOs(); }

TImportacaoPAFECFMGR* TImportacaoPAFECFMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoPAFECFMGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoPAFECFMGR::Inicializa() {
  const bool w = TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  FReducaoZDAO = nullptr;
  FMaquinaMRCDAO = nullptr;
  FDAOEmpresaSQL = nullptr;
  return w;
}

std::string TImportacaoPAFECFMGR::GetFieldNameTotalizadorParcial(const std::string& prCodigo) {
  const std::string c = UpperCase(Trim(prCodigo));
  if (c.size() >= 3 && c[2] == 'S') return "BDISSQN";
  if (LetraDigitoPAF(c, 'F')) return "BDSTICMS";
  if (LetraDigitoPAF(c, 'I')) return "BDISENTASICMS";
  if (LetraDigitoPAF(c, 'N')) return "BDNAOINCIDICMS";
  if (c.rfind("FS", 0) == 0) return "BDISSQN";
  if (c.rfind("IS", 0) == 0) return "BDISENTASISS";
  if (c.rfind("NS", 0) == 0) return "BDNAOINCIDISS";
  if (c == "OPNF") return "BDVALOPNFISCAIS";
  if (c == "DT") return "BDVALDESCICMS";
  if (c == "DS") return "BDVALDESCISSQN";
  if (c == "AT") return "BDVALACREICMS";
  if (c == "AS") return "BDVALACREISSQN";
  if (c == "CAN-T") return "BDVALCANCICMS";
  if (c == "CAN-S") return "BDVALCANCISSQN";
  return std::string();
}

int TImportacaoPAFECFMGR::GetOrdemTotC425(const std::string& prTotalizador) {
  const std::string c = UpperCase(Trim(prTotalizador));
  if (!c.empty() && c[0] == 'T') return 1;
  if (c.size() >= 3 && c[2] == 'T') return 2;
  if (!c.empty() && c[0] == 'S') return 3;
  if (c.size() >= 3 && c[2] == 'S') return 4;
  if (LetraDigitoPAF(c, 'F')) return 5;
  if (LetraDigitoPAF(c, 'I')) return 6;
  if (LetraDigitoPAF(c, 'N')) return 7;
  if (c.rfind("FS", 0) == 0) return 8;
  if (c.rfind("IS", 0) == 0) return 9;
  if (c.rfind("NS", 0) == 0) return 10;
  if (c == "OPNF") return 11;
  if (c == "DT") return 12;
  if (c == "DS") return 13;
  if (c == "AT") return 15;
  if (c == "AS") return 16;
  if (c == "CAN-T") return 18;
  if (c == "CAN-S") return 19;
  return 0;
}

// ---- managers of the run ----------------------------------------------------------------------------

void TImportacaoPAFECFMGR::LiberaDAOs() {
  FListaDAO.clear();
  FListaSessao.clear();
  FListaDAODependentes.clear();
  FListaDAOInconsistencias.clear();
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
  FUnidadeMedidaDAO = nullptr;
  FCadProVincDAO = nullptr;
  FImportacaoCadProdutos = nullptr;
}

void TImportacaoPAFECFMGR::CriaDAONodos() {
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
    FCodConfICMSSped = TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODCONFICMSSPED");
    FPerfilSped = TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDPERFILSPED");
    FImportaICMS = TSimplesNacional_Util::ImportarValoresICMSSN(FDAOEmpresaSQL);
  }
  CriaDAOsLeiturasRedZ(this, FCodEmp, FMaquinaMRCDAO, FReducaoZDAO);
  // The products of the items and their units, held until the review confirms them, as the other
  // imports of items register theirs.
  FUnidadeMedidaDAO =
      CriaMgrTabela<TUnidadeMedidaMGR>(this, LigacaoTabela("TUNIDADEMEDIDA", false, true, false, "", "tbTUNIDADEMEDIDA"));
  FUnidadeMedidaDAO->CommandText("select * from TUNIDADEMEDIDA");
  FUnidadeMedidaDAO->SetDescricaoTreeViewImportacao(nodo::cUnidadesMedida);
  FCadProVincDAO = CriaMgrTabela<TCADPRO_VINCMGR>(this, LigacaoTabela("TCADPRO_VINC", false, true, false, "", "TBTCADPRO_VINC"));
  FCadProVincDAO->CommandText("select * from TCADPRO_VINC where BDCODEMP = -1");
  FCadProVincDAO->SetDescricaoTreeViewImportacao(nodo::cProdutos);
  FImportacaoCadProdutos = new TImportacaoCadProdutos(this);
  FImportacaoCadProdutos->SetDAOProduto(FCadProVincDAO);
  FImportacaoCadProdutos->SetDAOUnidadeMedida(FUnidadeMedidaDAO);
  FImportacaoCadProdutos->SetInconsistencias(FInconsistencias);
  FImportacaoCadProdutos->FAvisaCorte = [this](const std::string& m) { Atencao(m); };
  // The run's products are of one company: the stored ones are read once, not product by product.
  FImportacaoCadProdutos->SetCodigosUmaVez(true);
  FGravadores = std::make_unique<TGravadores>();
  TGravadores& g = *FGravadores;
  g.FVarAliq.SetOKA_EMP_TREDZVARALIQMGR(FReducaoZDAO->GetOKA_EMP_TREDZVARALIQ());
  PreparaGravadoresLinhasRedZ(FReducaoZDAO, g.FVarCFOP, g.FSimples, g.FPlano);
  g.FC425.SetDAOC425(FReducaoZDAO->GetDAORedZC425());
  g.FC425Aliq.SetDAOC425(FReducaoZDAO->GetOKA_EMP_TREDZVARALIQ()->GetDAORedZC425AliqICMS());
  for (TImportacaoRedZC425Padrao* w :
       {static_cast<TImportacaoRedZC425Padrao*>(&g.FC425), static_cast<TImportacaoRedZC425Padrao*>(&g.FC425Aliq)}) {
    w->SetDAOLancRedZ(FReducaoZDAO);
    w->SetDAOProduto(FCadProVincDAO);
    w->SetDAOCadMaqMRC(FMaquinaMRCDAO);
    w->SetDAOEmpresaSQL(FDAOEmpresaSQL);
    w->SetDAOAcoesTroca(g.FPlano.get());
  }
  g.FC490.SetDaoRedZ(FReducaoZDAO);
  g.FC490.SetEditckObservacoes(false);
  g.FC470.SetDAOC470(FReducaoZDAO->GetDAODocECF()->GetDAOItemDocECF());
  g.FC470.SetDAOLancRedZ(FReducaoZDAO);
  g.FC470.SetDAOProduto(FCadProVincDAO);
  g.FC470.SetDAOCadMaqMRC(FMaquinaMRCDAO);
  g.FC470.SetDAOEmpresaSQL(FDAOEmpresaSQL);
  g.FC470.SetDAOAcoesTroca(g.FPlano.get());
  g.FC470.SetInconsistencias_KVT(FInconsistencias);
  {
    TConexaoBanco& c = TConexaoBanco::Atual();
    for (const auto& l : c.ConsultaSQL("SELECT BDCODSITNF, UPPER(BDDESCSITNF) FROM OKA_BASE_TTABSITNF WHERE "
                                       "UPPER(BDDESCSITNF) IN ('DOCUMENTO CANCELADO', 'DOCUMENTO REGULAR')"))
      (l[1].AsStringDef() == "DOCUMENTO CANCELADO" ? FSitCancelado : FSitRegular) = static_cast<int>(l[0].AsInt64Def());
    const auto d2 = c.ConsultaSQL("SELECT BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS FROM OKA_BASE_TTABDOCFIS WHERE "
                                  "UPPER(BDDOCFIS) = '2D'");
    if (!d2.empty()) {
      FCodDocFis = static_cast<int>(d2[0][0].AsInt64Def());
      FDocFis = d2[0][1].AsStringDef();
      FDescDocFis = d2[0][2].AsStringDef();
    }
    // The apportionment of the coupons' discount and surcharge onto their items, as the company's
    // integration options of the month say.
    TTextoSQL q("SELECT FIRST 1 BDRATDESCPAF, BDRATACREPAF FROM OKA_BASE_TEMPPARINTEG WHERE BDCODEMP = ");
    q << FCodEmp << " AND BDREFEMP <= " << YearOf(d) * 100 + MonthOf(d) << " ORDER BY BDREFEMP DESC";
    const auto r = c.ConsultaSQL(q.Texto());
    auto wSim = [](const Variant& v) {
      const std::string t = v.IsNull() ? std::string() : UpperCase(Trim(v.AsStringDef()));
      return t == "TRUE" || t == "S" || t == "1";
    };
    FRatDesc = !r.empty() && wSim(r[0][0]);
    FRatAcre = !r.empty() && wSim(r[0][1]);
  }
  for (int i = 0; i < ComponentCount(); ++i)
    if (std::find(wJa.begin(), wJa.end(), Components(i)) == wJa.end()) FObjetosRun.push_back(Components(i));
  SetListaSessaoDAO();
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
}

void TImportacaoPAFECFMGR::SetListaSessaoDAO() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetListaSessaoDAO();
  JuntaSessaoLeiturasRedZ(FListaSessao, FMaquinaMRCDAO, FReducaoZDAO);
}

void TImportacaoPAFECFMGR::Atencao(const std::string& prTexto) {
  if (FInconsistencias) FInconsistencias->Add_Atencao(prTexto);
}

bool TImportacaoPAFECFMGR::GetDentroPeriodo(TDateTime prData) const {
  if (GetDataIni().Value > 0 && prData < GetDataIni()) return false;
  if (GetDataFim().Value > 0 && GetDataFim() < prData) return false;
  return true;
}

// ---- the run ----------------------------------------------------------------------------------------

void TImportacaoPAFECFMGR::Execute() {
  FCancelado = FRecusado = false;
  FTotRedZ = FArquivosLidos = FContaItens = FChaveItemAnt = 0;
  FMaquinas.Limpa();
  FLeiturasRun.clear();
  FMatrizChaveE12.clear();
  FSLAliqC425.clear();
  FOrdemVarCFOP.clear();
  FOrdemC490.clear();
  FOrdemDocECF.clear();
  FListaNumCOO.clear();
  FItensCupom.clear();
  FGTE11 = Currency();
  FImportacaoVazia = true;
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  if (PeriodoInvertido() || PeriodoArquivado()) {
    FRecusado = true;
    return;
  }
  {
    TTextoSQL q("SELECT BDCNPJEMP FROM TEMPRESAS WHERE BDCODEMP = ");
    q << FCodEmp;
    const Variant v = TConexaoBanco::Atual().ValorSQL(q.Texto());
    FCNPJEmpresa = v.IsNull() ? std::string() : Trim(v.AsString());
  }
  FCondPgto = FEditCondPagto && FEditCondPagto->ItemIndex() > 0 ? FEditCondPagto->ItemIndex() : 0;
  FTipoMaq = FEditTipoMaq && FEditTipoMaq->ItemIndex() >= 0 ? FEditTipoMaq->ItemIndex() : 2;
  try {
    if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo dados do PAF-ECF, aguarde...");
    CriaDAONodos();
    TTransacaoLeitura wTransacao(TConexaoBanco::Atual(), FTransacao);
    const auto& wArquivos = FArquivo.FFileList;
    for (size_t i = 0; i < wArquivos.size() && !FCancelado; ++i) {
      if (FStatus) {
        FStatus->setPrimaryStatusLabel("Arquivo: " + std::filesystem::path(wArquivos[i]).filename().string());
        FStatus->setPrimaryStatusProgress(static_cast<int>((i + 1) * 100 / wArquivos.size()));
      }
      LeArquivo(wArquivos[i]);
    }
    if (!FCancelado) {
      CheckWrite();
      SetAjusteDadosReducaoZ();
      wTransacao.Confirma();
    }
  } catch (const std::exception& e) {
    DescartaSessao();
    FRecusado = true;
    if (FInconsistencias) FInconsistencias->Add_Erro(std::string("Erro ao extrair dados do PAF-ECF: ") + e.what());
    return;
  }
  if (FCancelado) {
    DescartaSessao();
    return;
  }
  try {
    SetDadosFinais();
  } catch (const std::exception& e) {
    DescartaSessao();
    FRecusado = true;
    if (FInconsistencias)
      FInconsistencias->Add_Erro(std::string("Erro ao concluir a importação do PAF-ECF: ") + e.what());
    return;
  }
  ChamaProcessoTreeView();
}

void TImportacaoPAFECFMGR::LeArquivo(const std::string& prArquivo) {
  const std::string wNome = std::filesystem::path(prArquivo).filename().string();
  std::ifstream f(prArquivo, std::ios::binary);
  if (!f) {
    if (FInconsistencias) FInconsistencias->Add_Erro("Arquivo: '" + wNome + "', erro: arquivo não encontrado.");
    return;
  }
  FZerado = true;
  FVariosDias = false;
  FDataEmi.clear();
  FMaquinaAtualArqDuplicidade.clear();
  FLeiturasArquivo.clear();
  FNRMAQ = FOrdemMaq = FAltOrdemMaq = 0;
  FSerieMaq.clear();
  FSerieMaqBruta.clear();
  FNumCupFin = FPosCRO = FPosCRZ = FPosCOO = 0;
  FGTE11 = Currency();
  bool wPrimeira = true;
  try {
    for (std::string l; std::getline(f, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      // A line written in UTF-8 is read as the 8-bit text the layout counts in.
      if (!IsAscii(l) && IsValidUtf8(l)) l = Utf8ToWin1252(l);
      if (wPrimeira) {
        wPrimeira = false;
        const std::string t = UpperCase(Trim(CampoPAF(l, 1, 3)));
        if (t != "E00" && t != "E01") return;
        ++FArquivosLidos;
      }
      if ((FStatus && FStatus->getCancel()) || Cancelado()) {
        FCancelado = true;
        return;
      }
      const std::string wTipo = UpperCase(CampoPAF(l, 1, 3));
      if (wTipo == "E01") {
        const std::string wCNPJ = CampoPAF(l, 99, 112);
        if (TiraTodosSinais(wCNPJ) != TiraTodosSinais(FCNPJEmpresa)) {
          Atencao("Arquivo não importado: '" + wNome + "', CNPJ '" +
                  TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(Trim(wCNPJ)) +
                  "' do arquivo diferente do CNPJ da empresa '" + FCNPJEmpresa + "'");
          break;
        }
        if (InteiroPAF(CampoPAF(l, 96, 98)) != FNRMAQ) FGTE11 = Currency();
      }
      if (!FMaquinaAtualArqDuplicidade.empty() && CampoPAF(l, 4, 23) == FMaquinaAtualArqDuplicidade) continue;
      SetDados(l);
    }
    FimArquivo();
  } catch (const EInterrompido&) {
    throw;
  } catch (const std::exception& e) {
    if (FInconsistencias) FInconsistencias->Add_Erro("Arquivo: '" + wNome + "', erro: " + e.what());
    // What the file made stays in the run as far as it was read.
    FimArquivo();
  }
}

void TImportacaoPAFECFMGR::SetDados(const std::string& prLinha) {
  const std::string t = UpperCase(CampoPAF(prLinha, 1, 3));
  // A coupon's items end at the first record that is not one of its items.
  if (!FItensCupom.empty() && !(t == "E15" && InteiroPAF(CampoPAF(prLinha, 47, 52)) == FItensCupom.front().COO))
    GravaItensCupom();
  if (t == "E01") {
    SetDadosE01(prLinha);
  } else if (t == "E11") {
    SetDadosE11(prLinha);
  } else if (t == "E12") {
    if (FVariosDias) FDataEmi.clear();
    FVariosDias = true;
    SetDadosMaquinaMRC();
    SetDadosReducaoZ(prLinha, false);
    FZerado = false;
  } else if (t == "E13") {
    if (FTotRedZ > 0) SetDadosTotalizadores(prLinha);
  } else if (t == "E14") {
    if (FTotRedZ > 0 && GetPerfilA()) SetDadosDocECF(prLinha);
  } else if (t == "E15") {
    // An item wholly cancelled counts nowhere.
    if (FTotRedZ > 0 && UpperCase(CampoPAF(prLinha, 231, 231)) != "S") {
      if (GetPerfilA())
        SetDadosItemDocECF(prLinha);
      else
        SetDadosItem(prLinha);
    }
  } else if (t == "EAD") {
    if (FZerado && FNRMAQ > 0) {
      SetDadosMaquinaMRC();
      SetDadosReducaoZ(prLinha, true);
    }
    FZerado = false;
  }
}

void TImportacaoPAFECFMGR::SetDadosE01(const std::string& prLinha) {
  FNRMAQ = InteiroPAF(CampoPAF(prLinha, 96, 98));
  FSerieMaqBruta = CampoPAF(prLinha, 4, 23);
  FSerieMaq = Trim(FSerieMaqBruta);
  FDataEmi = Trim(CampoPAF(prLinha, 128, 135));
}

void TImportacaoPAFECFMGR::SetDadosE11(const std::string& prLinha) {
  if (FGTE11 == Currency()) FGTE11 = ValorPAF(CampoPAF(prLinha, 105, 122), 2);
  FPosCRZ = InteiroPAF(CampoPAF(prLinha, 45, 50));
  FPosCRO = InteiroPAF(CampoPAF(prLinha, 51, 56));
  FPosCOO = FNumCupFin = InteiroPAF(CampoPAF(prLinha, 57, 62));
}

void TImportacaoPAFECFMGR::SetDadosMaquinaMRC() {
  const TMaquinasLeiturasRedZ::TMaquina w = FMaquinas.Maquina(
      FMaquinaMRCDAO, FCodEmp, FNRMAQ, FSerieMaq, [&](TOKA_BASE_TCADMAQMRCMGR& m, TOKA_BASE_TCADMAQMRCMGR* e) {
        m.FieldByName("BDTIPOMAQ").SetAsInteger(FTipoMaq);
        // A stored machine keeps its initial grand total, series and species.
        if (e)
          for (const char* c : {"BDVALGTINI", "BDSERIE", "BDESPECIE"})
            if (TField* f = m.FindField(c); f && e->FindField(c)) f->SetAsVariant(e->FieldByName(c).AsVariant());
      });
  FOrdemMaq = w.Ordem;
  FAltOrdemMaq = w.AltOrdem;
}

void TImportacaoPAFECFMGR::SetDadosReducaoZ(const std::string& prLinha, bool prZerada) {
  const TDateTime wData = prZerada ? DataPAF(FDataEmi) : DataPAF(CampoPAF(prLinha, 65, 72));
  if (wData.Value <= 0 || !GetDentroPeriodo(wData)) return;
  const int wCRO = prZerada ? FPosCRO : InteiroPAF(CampoPAF(prLinha, 59, 64));
  const int wCRZ = prZerada ? FPosCRZ : InteiroPAF(CampoPAF(prLinha, 47, 52));
  const int wCOO = prZerada ? FPosCOO : InteiroPAF(CampoPAF(prLinha, 53, 58));
  const std::string wUnica = ChaveLeituraPAF(FNRMAQ, wData, wCRO, wCRZ);
  if (FLeiturasRun.count(wUnica)) {
    FMaquinaAtualArqDuplicidade = prZerada ? FSerieMaqBruta : CampoPAF(prLinha, 4, 23);
    Atencao("Maquina: " + std::to_string(FNRMAQ) + ", Data: " + FormatDateTime("dd/mm/yyyy", wData) +
            ", Posição do CRO: " + std::to_string(wCRO) + ", Posição do CRZ: " + std::to_string(wCRZ) +
            " em duplicidade no(s) arquivo(s) selecionado(s)");
    return;
  }
  FLeiturasRun.insert(wUnica);
  FMaquinaAtualArqDuplicidade.clear();
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  // A day of a registered machine stored already: told, and kept staged by the confirmation.
  if (FAltOrdemMaq == 0 && z->ExisteChaveUnica(FCodEmp, FOrdemMaq, Variant(), wData, wCRO, wCRZ) > 0)
    Atencao("Maquina: " + std::to_string(FNRMAQ) + ", Data: " + FormatDateTime("dd/mm/yyyy", wData) +
            ", Posição do CRO: " + std::to_string(wCRO) + ", Posição do CRZ: " + std::to_string(wCRZ) +
            " já gravada na base: a redução Z não será gravada novamente.");
  const Currency wBruta = prZerada ? Currency() : ValorPAF(CampoPAF(prLinha, 87, 100), 2);
  ++FTotRedZ;
  // Keys of the server: a key counted from 1 in each run would meet the company's stored readings.
  const int wChave = z->GetChaveRedZ(FCodEmp, 0);
  FMatrizChaveE12.push_back({FSerieMaq, wChave, wCOO, wData});
  FLeiturasArquivo.emplace_back(wChave, wBruta);
  z->Append();
  z->SetSESSAO(z->GetSessaoImp());
  z->FN("BDCODEMP").SetAsInteger(FCodEmp);
  z->FN("BDCHAVE").SetAsInteger(wChave);
  z->FN("BDORDEMMAQ").SetAsInteger(FOrdemMaq);
  z->FN("BDDATAREDZ").SetAsDateTime(wData);
  z->FN("BDCODSTATUSLAN").SetAsInteger(2);
  z->FN("BDNUMCUPFIN").SetAsInteger(wCOO);
  z->FN("BDNUMCOO").SetAsInteger(wCOO);
  z->FN("BDPOSCRO").SetAsInteger(wCRO);
  z->FN("BDPOSCRZ").SetAsInteger(wCRZ);
  z->FN("BDNRMAQ").SetAsInteger(FNRMAQ);
  z->FN("BDSERIEMAQ").SetAsString(FSerieMaq);
  z->FN("BDVALVENBRU").SetAsCurrency(wBruta);
  z->FN("BDVALGTFINAL").SetAsCurrency(wBruta);
  z->FN("BDALTORDEMMAQ").SetAsInteger(FAltOrdemMaq);
  z->FN("BDCODTIPO").SetAsInteger(cTipoPAFECF);
  if (TField* f = z->FindField("BDTIPOLANINCLU")) f->SetAsInteger(cTipoPAFECF);
  z->FN("BDCODUSU").SetAsInteger(WP_CODIGOUSUARIO());
  if (TField* f = z->FindField("BDCODUSUINCLU")) f->SetAsInteger(WP_CODIGOUSUARIO());
  z->Post();
  FOrdemVarCFOP[wChave] = 0;
  if (wBruta == Currency()) {
    TImportacaoRedZVARCFOP& w = FGravadores->FVarCFOP;
    w.InicializaVariaveis();
    w.SetCODEMP_Lay(FCodEmp);
    w.SetCHAVE_Lay(wChave);
    w.SetORDEMVARCFOP_Lay(1);
    w.SetCODNAT_Lay(5102000);
    w.SetCONDPGTO_Lay(FCondPgto);
    w.SetRegistro();
    FOrdemVarCFOP[wChave] = 1;
  }
}

bool TImportacaoPAFECFMGR::PosicionaLeitura(int prChave) {
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  if (!z->IsEmpty() && z->FN("BDCHAVE").AsInteger() == prChave) return true;
  return z->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(prChave)});
}

void TImportacaoPAFECFMGR::SetDadosTotalizadores(const std::string& prLinha) {
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  const int wCRZ = InteiroPAF(CampoPAF(prLinha, 47, 52));
  // The reading of the line among the file's (held until the file ends).
  int wChave = 0;
  const TDateTime wDataArq = DataPAF(FDataEmi);
  if (wDataArq.Value > 0 && z->SearchKey("BDORDEMMAQ;BDPOSCRZ;BDDATAREDZ", {Variant(FOrdemMaq), Variant(wCRZ), Variant(wDataArq)}))
    wChave = z->FN("BDCHAVE").AsInteger();
  if (wChave == 0 && (wDataArq.Value <= 0 || FVariosDias) &&
      z->SearchKey("BDORDEMMAQ;BDPOSCRZ", {Variant(FOrdemMaq), Variant(wCRZ)}))
    wChave = z->FN("BDCHAVE").AsInteger();
  if (wChave == 0 || z->FN("BDALTORDEMMAQ").AsInteger() != FAltOrdemMaq) return;
  const Currency wValor = ValorPAF(CampoPAF(prLinha, 60, 72), 2);
  const std::string wCodigo = UpperCase(Trim(CampoPAF(prLinha, 53, 59)));
  const std::string wColuna = GetFieldNameTotalizadorParcial(wCodigo);
  if (!wColuna.empty()) {
    z->Edit();
    z->FN(wColuna).SetAsCurrency(z->FN(wColuna).AsCurrency() + wValor);
    // The rate of a coded ISS totaliser (01S0500): the first sets it, the next one clears it.
    if (wColuna == "BDISSQN" && wCodigo.size() >= 3 && wCodigo[2] == 'S') {
      if (z->FN("BDALIQISSQN").AsCurrency() == Currency())
        z->FN("BDALIQISSQN").SetAsCurrency(ValorPAF(CampoPAF(prLinha, 56, 59), 2));
      else
        z->FN("BDALIQISSQN").SetAsCurrency(Currency());
    }
    z->Post();
  } else if (wCodigo.size() >= 3 && wCodigo[2] == 'T') {
    SetDadosVariasAliquotas(prLinha, wChave, wValor);
    return;
  }
  FRedBCICMS = FBaseICMS = FAliqICMS = FVlrICMS = FIsentasICMS = FOutrasICMS = FVlrContab = Currency();
  if (wColuna == "BDISENTASICMS" || wColuna == "BDNAOINCIDICMS") {
    FCodNatVarCFOP = FCodNatGoods;
    FVlrContab = wValor;
    const bool wIsento = wColuna == "BDISENTASICMS";
    (wIsento ? FIsentasICMS : FOutrasICMS) = wValor;
    FCSTVarCFOP = wIsento ? "040" : "041";
    SetDadosVarCFOP(wChave);
    SetDadosC490(wChave, FCodNatGoods, Currency(), Currency(), wValor, Currency(), FCSTVarCFOP);
  } else if (wColuna == "BDSTICMS" || wColuna == "BDISSQN") {
    if (!(wValor > Currency())) return;
    const bool wST = wColuna == "BDSTICMS";
    FCodNatVarCFOP = wST ? FCodNatSTEdit : FCodNatISSEdit;
    FOutrasICMS = FVlrContab = wValor;
    FCSTVarCFOP = wST ? "060" : "#";
    SetDadosVarCFOP(wChave);
    if (wST) SetDadosC490(wChave, FCodNatVarCFOP, Currency(), Currency(), wValor, Currency(), "060");
  }
}

void TImportacaoPAFECFMGR::SetDadosVariasAliquotas(const std::string& prLinha, int prChave, Currency prValor) {
  if (!(prValor > Currency())) return;
  const Currency wAliq = ValorPAF(CampoPAF(prLinha, 56, 59), 2);
  const Currency wICMS = ArredondaKVT(prValor * wAliq / Currency(100), 2);
  FRedBCICMS = FBaseICMS = FAliqICMS = FVlrICMS = FIsentasICMS = FOutrasICMS = FVlrContab = Currency();
  FCodNatVarCFOP = FCodNatGoods;
  if (FImportaICMS) {
    TImportacaoVarAliqRedZ& w = FGravadores->FVarAliq;
    w.InicializaVariaveis();
    w.SetCodEmpLay(FCodEmp);
    w.SetChaveMRCLay(prChave);
    w.SetBaseICMSLay(prValor);
    w.SetAliqICMSLay(wAliq);
    w.SetVlrICMSLay(wICMS);
    w.SetRegistro();
    const std::string wChaveAliq = ChaveAliquotaRedZ(FCodEmp, prChave, wAliq);
    if (!FSLAliqC425.count(wChaveAliq)) FSLAliqC425[wChaveAliq] = w.GetOrdemICMSLay();
    FBaseICMS = prValor;
    FAliqICMS = wAliq;
    FVlrICMS = wICMS;
    FVlrContab = prValor;
    FCSTVarCFOP = "000";
    SetDadosVarCFOP(prChave);
    SetDadosC490(prChave, FCodNatGoods, wICMS, prValor, prValor, wAliq, "000");
    return;
  }
  // A Simples Nacional company that does not import its ICMS values: the sales are not taxed.
  if (PosicionaLeitura(prChave)) {
    TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
    z->Edit();
    z->FN("BDNAOINCIDICMS").SetAsCurrency(z->FN("BDNAOINCIDICMS").AsCurrency() + prValor);
    z->Post();
  }
  FOutrasICMS = FVlrContab = prValor;
  FCSTVarCFOP = "000";
  SetDadosVarCFOP(prChave);
  SetDadosC490(prChave, FCodNatGoods, Currency(), Currency(), prValor, Currency(), "000");
}

void TImportacaoPAFECFMGR::SetDadosVarCFOP(int prChave) {
  if (!(RoundCurrency(FVlrContab, 2) > Currency())) return;
  TGravadores& g = *FGravadores;
  TDAOFactory* L = FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP();
  TImportacaoRedZVARCFOP& w = g.FVarCFOP;
  int& wOrdem = FOrdemVarCFOP[prChave];
  w.InicializaVariaveis();
  w.SetCODEMP_Lay(FCodEmp);
  w.SetCHAVE_Lay(prChave);
  w.SetORDEMVARCFOP_Lay(wOrdem + 1);
  w.SetCODNAT_Lay(FCodNatVarCFOP);
  w.SetCONDPGTO_Lay(FCondPgto);
  w.SetREDBCICMS_Lay(FRedBCICMS);
  w.SetBASEICMS_Lay(FBaseICMS);
  w.SetALIQICMS_Lay(FAliqICMS);
  w.SetVLRICMS_Lay(FVlrICMS);
  w.SetISENTASICMS_Lay(FIsentasICMS);
  w.SetOUTRASICMS_Lay(FOutrasICMS);
  w.SetVLRCONTAB_Lay(FVlrContab);
  if (FCSTVarCFOP != "#") w.SetCSTICMS_Lay(FCSTVarCFOP);
  w.SetModObsNoFinal(true);
  // The writer adds the amounts onto the reading's line of the nature and rate when it has one: only
  // a new line takes the next order.
  const int wAntes = L->RecordCount();
  w.SetRegistro();
  if (L->RecordCount() > wAntes) ++wOrdem;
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

void TImportacaoPAFECFMGR::SetDadosC490(int prChave, int prNat, Currency prICMS, Currency prBase, Currency prOper,
                                        Currency prAliq, const std::string& prCST) {
  if (!GetPerfilBC()) return;
  TDAOFactory* c = FReducaoZDAO->GetDAORedZC490();
  if (!c) return;
  // Rows without rate of one nature and tax situation are one row.
  if (prAliq == Currency() &&
      c->SearchKey("BDCODEMP;BDCHAVE;BDCODNAT;BDCSTICMS", {Variant(FCodEmp), Variant(prChave), Variant(prNat), Variant(prCST)})) {
    c->Edit();
    c->FN("BDVLROPER").SetAsCurrency(c->FN("BDVLROPER").AsCurrency() + prOper);
    c->FN("BDBASEICMS").SetAsCurrency(c->FN("BDBASEICMS").AsCurrency() + prBase);
    c->FN("BDVLRICMS").SetAsCurrency(c->FN("BDVLRICMS").AsCurrency() + prICMS);
    c->Post();
    return;
  }
  if (!(RoundCurrency(prOper, 2) > Currency())) return;
  TImportacaoRedZ490& w = FGravadores->FC490;
  w.InicializaVariaveis();
  w.SetEditckObservacoes(false);
  w.SetCODEMP(FCodEmp);
  w.SetCHAVE(prChave);
  w.SetORDEMTOT(++FOrdemC490[prChave]);
  w.SetCSTICMS(prCST);
  w.SetCODNAT(prNat);
  w.SetVLRICMS(prICMS);
  w.SetBASEICMS(prBase);
  w.SetVLROPER(prOper);
  w.SetALIQTOT(prAliq);
  w.SetRegistro();
}

// ---- items ------------------------------------------------------------------------------------------

int TImportacaoPAFECFMGR::SetDadosCadastroProdutos(const std::string& prLinha) {
  const std::string wCodigo = Trim(CampoPAF(prLinha, 62, 75));
  if (wCodigo.empty() || !FImportacaoCadProdutos) return 0;
  auto& wProdutos = FGravadores->FProdutos;
  if (const auto it = wProdutos.find(wCodigo); it != wProdutos.end()) return it->second;
  const std::string wDescricao = Trim(Win1252ToUtf8(CampoPAF(prLinha, 76, 175)));
  TImportacaoCadProdutos* w = FImportacaoCadProdutos;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  const TDateTime d = GetDataIni().Value > 0 ? GetDataIni() : Date();
  w->SetRefProdLay(YearOf(d) * 100 + MonthOf(d));
  w->SetCodProdLay(wCodigo);
  w->SetDescProdLay(wDescricao);
  w->SetApelidoLay(Copy(wDescricao, 1, 30));
  const std::string wUnidade = Trim(Win1252ToUtf8(CampoPAF(prLinha, 183, 185)));
  if (!wUnidade.empty()) w->SetApeUnimedLay(wUnidade);
  w->SetNCMProdLay(0);
  w->SetCodTipoLay(cTipoPAFECF);
  w->SetOrigemProduto(topSaida);
  // The registry holds only the products looked up: the company's product of the code is also
  // searched in the database, so that a second run finds it.
  const int wProduto = w->SetRegistro(true);
  wProdutos.emplace(wCodigo, wProduto);
  return wProduto;
}

int TImportacaoPAFECFMGR::ChaveLeituraItem(int prCOO) const {
  const TDateTime wDataArq = DataPAF(FDataEmi);
  for (const TChaveE12& e : FMatrizChaveE12)
    if (e.Serie == FSerieMaq && prCOO <= e.COOFin && (wDataArq.Value <= 0 || FVariosDias || e.Data.Value == wDataArq.Value))
      return e.Chave;
  return 0;
}

void TImportacaoPAFECFMGR::SetDadosItem(const std::string& prLinha) {
  // Items of a company that keeps its readings' item totals (SPED, profile B or C).
  if (!GetPerfilBC()) return;
  const int wChave = ChaveLeituraItem(InteiroPAF(CampoPAF(prLinha, 47, 52)));
  if (wChave == 0) return;
  // The item totals go to their session between two readings, never inside one.
  if (wChave != FChaveItemAnt) {
    EnviaItens(false);
    FChaveItemAnt = wChave;
  }
  const std::string wTot = UpperCase(Trim(CampoPAF(prLinha, 224, 230)));
  const int wOrdemTot = GetOrdemTotC425(wTot);
  if (wOrdemTot != 1 && wOrdemTot != 2 && wOrdemTot != 5 && wOrdemTot != 6 && wOrdemTot != 7) return;
  const int d1 = InteiroPAF(CampoPAF(prLinha, 266, 266));
  const Currency wQtd = ValorPAF(CampoPAF(prLinha, 176, 182), d1);
  const Currency wLiquido = ValorPAF(CampoPAF(prLinha, 210, 223), 2);
  const std::string wCodigo = Trim(CampoPAF(prLinha, 62, 75));
  const std::string wDescricao = Trim(Win1252ToUtf8(CampoPAF(prLinha, 76, 175)));
  TGravadores& g = *FGravadores;
  const int wProduto = SetDadosCadastroProdutos(prLinha);
  // The item totals hang under their reading (and their rate row): the masters stand on them, since
  // the file gives every totaliser before the first item.
  PosicionaLeitura(wChave);
  auto wComum = [&](TImportacaoRedZC425Padrao& w) {
    w.SetCodEmpLay(FCodEmp);
    w.SetChaveLay(wChave);
    w.SetCodProdArqLay(wCodigo);
    if (wProduto > 0) w.SetCodProdLay(wProduto);
    w.SetDescProd(wDescricao);
    w.SetQtdAcuLay(wQtd);
    w.SetVlrAcuLay(wLiquido);
    w.SetServico(false);
    w.SetNaoGeraC490(true);
  };
  if (wOrdemTot <= 2) {
    const Currency wAliq = wTot.size() >= 7 ? ValorPAF(wTot.substr(3, 4), 2) : Currency();
    const auto it = FSLAliqC425.find(ChaveAliquotaRedZ(FCodEmp, wChave, wAliq));
    const int wOrdemICMS = it == FSLAliqC425.end() ? 0 : it->second;
    TDAOFactory* wAliqDAO = FReducaoZDAO->GetOKA_EMP_TREDZVARALIQ();
    if (wOrdemICMS > 0 && wAliqDAO->IsEmpty() == false &&
        !(wAliqDAO->FN("BDCHAVE").AsInteger() == wChave && wAliqDAO->FN("BDORDEMICMS").AsInteger() == wOrdemICMS))
      wAliqDAO->SearchKey("BDCODEMP;BDCHAVE;BDORDEMICMS", {Variant(FCodEmp), Variant(wChave), Variant(wOrdemICMS)});
    TImportacaoRedZC425Aliq& w = g.FC425Aliq;
    w.InicializaVariaveis();
    wComum(w);
    w.SetOrdemTotLay(1);
    w.SetNumTotLay(InteiroPAF(wTot.substr(0, 2)));
    w.SetOrdemICMSLay(wOrdemICMS);
    w.SetAliqICMSVarAliqLay(wAliq);
    w.SetCodNat(FCodNatGoods);
    w.SetRegistro();
  } else {
    TImportacaoRedZC425& w = g.FC425;
    w.InicializaVariaveis();
    wComum(w);
    w.SetOrdemTotLay(wOrdemTot);
    w.SetNumTotLay(InteiroPAF(wTot.substr(1, 1)));
    w.SetDescTotLay(wTot);
    w.SetCodNat(wOrdemTot == 5 && FCodNatSTEdit > 0 ? FCodNatSTEdit : FCodNatGoods);
    w.SetRegistro();
  }
  ++FContaItens;
}

void TImportacaoPAFECFMGR::EnviaItens(bool prForce) {
  TDAOFactory* c = FReducaoZDAO->GetDAORedZC425();
  TDAOFactory* a = FReducaoZDAO->GetOKA_EMP_TREDZVARALIQ()->GetDAORedZC425AliqICMS();
  TDAOFactory* i = FReducaoZDAO->GetDAODocECF()->GetDAOItemDocECF();
  // By default the rows of each reading go as soon as the next reading's items begin: the writers
  // search only the current reading's rows, and a dataset of many readings' rows costs every search.
  const int wPacote = FPacote > 0 ? FPacote : 1;
  if (!prForce && FContaItens < wPacote) return;
  const int wLinhas = FContaItens;
  FContaItens = 0;
  std::vector<TDAOFactory*> w;
  for (TDAOFactory* d : {c, a, i})
    if (d && d->GetHugeFileForTpIntegracao() && d->GetQtdPendentes() > 0) w.push_back(d);
  if (w.empty()) return;
  TDAOFactory::CommitRetanningJuntos(w);
  for (TDAOFactory* d : w) d->pLimparDao();
  if (FTransacao) FTransacao->Linhas(wLinhas);
}

// ---- coupons and their items (profile A) ----------------------------------------------------------

void TImportacaoPAFECFMGR::SetDadosDocECF(const std::string& prLinha) {
  const int wCOO = InteiroPAF(CampoPAF(prLinha, 53, 58));
  int wChave = DataPAF(FDataEmi).Value > 0 && !FMatrizChaveE12.empty() ? FMatrizChaveE12.back().Chave : ChaveLeituraItem(wCOO);
  if (wChave == 0 && !FMatrizChaveE12.empty()) wChave = FMatrizChaveE12.back().Chave;
  if (wChave == 0) return;
  const TDateTime wData = DataPAF(CampoPAF(prLinha, 59, 66));
  if (!GetDentroPeriodo(wData)) return;
  TDocEcf wDoc;
  wDoc.Chave = wChave;
  wDoc.Ordem = ++FOrdemDocECF[wChave];
  wDoc.Total = ValorPAF(CampoPAF(prLinha, 109, 122), 2);
  wDoc.Desconto = ValorPAF(CampoPAF(prLinha, 81, 93), 2);
  wDoc.Acrescimo = ValorPAF(CampoPAF(prLinha, 95, 107), 2);
  // A COO met again: its items go to the later coupon.
  FListaNumCOO[wCOO] = wDoc;
  PosicionaLeitura(wChave);
  TOKA_EMP_TDOCECFMGR* d = FReducaoZDAO->GetDAODocECF();
  d->Append();
  d->SetSESSAO(d->GetSessaoImp());
  d->SetCODEMP(FCodEmp);
  d->SetCHAVE(wChave);
  d->SetORDEMDOCECF(wDoc.Ordem);
  d->SetCODSITNF(UpperCase(CampoPAF(prLinha, 123, 123)) == "S" ? FSitCancelado : FSitRegular);
  if (FCodDocFis > 0) d->SetCODDOCFIS(FCodDocFis);
  if (TField* f = d->FindField("BDDOCFIS")) f->SetAsString(FDocFis);
  if (TField* f = d->FindField("BDDESCDOCFIS")) f->SetAsString(FDescDocFis);
  const std::string wComprador = TiraTodosSinais(Trim(CampoPAF(prLinha, 178, 191)));
  if (!wComprador.empty() && wComprador != "00000000000000" && wComprador != "00000000000")
    if (TField* f = d->FindField("BDCNPJ"))
      f->SetAsString(TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(wComprador) || wComprador.size() < 4 ? wComprador
                                                                                                   : wComprador.substr(3));
  if (wData.Value > 0) d->SetDATAEMI(wData);
  d->SetNUMDOCCOO(wCOO);
  d->SetVALTOT(wDoc.Total.ToDouble());
  if (TField* f = d->FindField("BDACRESCIMOTOT")) f->SetAsCurrency(wDoc.Acrescimo);
  if (TField* f = d->FindField("BDDESCONTOTOT")) f->SetAsCurrency(wDoc.Desconto);
  d->Post();
}

void TImportacaoPAFECFMGR::SetDadosItemDocECF(const std::string& prLinha) {
  const int wCOO = InteiroPAF(CampoPAF(prLinha, 47, 52));
  const auto it = FListaNumCOO.find(wCOO);
  if (it == FListaNumCOO.end()) return;
  const TDocEcf& wDoc = it->second;
  Currency wValor = ValorPAF(CampoPAF(prLinha, 210, 223), 2);
  if (UpperCase(CampoPAF(prLinha, 231, 231)) == "P") wValor -= ValorPAF(CampoPAF(prLinha, 239, 251), 2);
  // The apportioned share of the coupon's discount and surcharge.
  Currency wRateio;
  if (FRatDesc && wDoc.Desconto > Currency())
    wRateio -= wValor * wDoc.Desconto / (wDoc.Total + wDoc.Desconto);
  if (FRatAcre && wDoc.Acrescimo > Currency())
    wRateio += wValor * wDoc.Acrescimo / (wDoc.Total + wDoc.Acrescimo);
  if (!(wRateio == Currency())) {
    if (-wRateio > wValor)
      wValor = Currency();
    else
      wValor = RoundCurrency(wValor + wRateio, 2);
  }
  FItensCupom.push_back({wCOO, prLinha, wValor});
}

void TImportacaoPAFECFMGR::GravaItensCupom() {
  if (FItensCupom.empty()) return;
  const auto it = FListaNumCOO.find(FItensCupom.front().COO);
  if (it == FListaNumCOO.end()) {
    FItensCupom.clear();
    return;
  }
  const TDocEcf wDoc = it->second;
  // With an apportionment the last item takes what the rounding left, so that the items add up to the
  // coupon's net total.
  if ((FRatDesc && wDoc.Desconto > Currency()) || (FRatAcre && wDoc.Acrescimo > Currency())) {
    Currency wSoma;
    for (const TItemCupom& i : FItensCupom) wSoma += i.Valor;
    Currency& wUltimo = FItensCupom.back().Valor;
    wUltimo += wDoc.Total - wSoma;
    if (wUltimo < Currency()) wUltimo = Currency();
  }
  if (wDoc.Chave != FChaveItemAnt) {
    EnviaItens(false);
    FChaveItemAnt = wDoc.Chave;
  }
  PosicionaLeitura(wDoc.Chave);
  TOKA_EMP_TDOCECFMGR* d = FReducaoZDAO->GetDAODocECF();
  if (d->IsEmpty() || d->FN("BDCHAVE").AsInteger() != wDoc.Chave || d->FN("BDORDEMDOCECF").AsInteger() != wDoc.Ordem)
    d->SearchKey("BDCODEMP;BDCHAVE;BDORDEMDOCECF", {Variant(FCodEmp), Variant(wDoc.Chave), Variant(wDoc.Ordem)});
  TImportacaoRedZItemDocECF_C470& w = FGravadores->FC470;
  for (const TItemCupom& i : FItensCupom) {
    const std::string& l = i.Linha;
    const std::string wTot = UpperCase(Trim(CampoPAF(l, 224, 230)));
    const int d1 = InteiroPAF(CampoPAF(l, 266, 266));
    w.InicializaVariaveis();
    w.SetCodEmpLay(FCodEmp);
    w.SetChaveLay(wDoc.Chave);
    w.SetOrdemDocECFLay(wDoc.Ordem);
    int wNat = -1;
    std::string wCST = "000";
    if (!wTot.empty() && wTot[0] == 'F') {
      wCST = "060";
      if (FCodNatSTEdit > 0) wNat = FCodNatSTEdit;
    } else if (!wTot.empty() && wTot[0] == 'I') {
      wCST = "040";
    } else if (!wTot.empty() && wTot[0] == 'N') {
      wCST = "041";
    }
    if (wTot.size() >= 3 && wTot[2] == 'S' && FCodNatISSEdit > 0) wNat = FCodNatISSEdit;
    if (wNat < 0 && FCodNatGoods > 0) wNat = FCodNatGoods;
    if (wNat > 0) w.SetCodNatLay(wNat);
    w.SetCodCSTICMSLay(wCST);
    if (wTot.size() >= 7 && wTot[2] == 'T') w.SetAliqICMSLay(ValorPAF(wTot.substr(3, 4), 2));
    w.SetQtdItemLay(ValorPAF(CampoPAF(l, 176, 182), d1));
    w.SetQtdItemCanLay(ValorPAF(CampoPAF(l, 232, 238), d1));
    w.SetVlrTotProLay(i.Valor);
    w.SetCodProdArqLay(Trim(CampoPAF(l, 62, 75)));
    if (const int wProduto = SetDadosCadastroProdutos(l); wProduto > 0) w.SetCodProdLay(wProduto);
    w.SetDescProd(Trim(Win1252ToUtf8(CampoPAF(l, 76, 175))));
    w.SetRegistro();
    ++FContaItens;
  }
  FItensCupom.clear();
}

// ---- end of a file and of the run --------------------------------------------------------------------

void TImportacaoPAFECFMGR::FimArquivo() {
  GravaItensCupom();
  // The initial grand total of the file's readings: the grand total of its E11 less the sales of
  // its readings (the first reading of the machine takes it when nothing stored comes before).
  if (!FLeiturasArquivo.empty() && FGTE11 > Currency()) {
    Currency wVendas;
    for (const auto& l : FLeiturasArquivo) wVendas += l.second;
    const Currency wInicial = FGTE11 - wVendas > Currency() ? FGTE11 - wVendas : Currency();
    for (const auto& l : FLeiturasArquivo)
      if (PosicionaLeitura(l.first)) {
        FReducaoZDAO->Edit();
        FReducaoZDAO->FN("BDVALGTINI").SetAsCurrency(wInicial);
        FReducaoZDAO->Post();
      }
  }
  FLeiturasArquivo.clear();
  FChaveItemAnt = 0;
  CheckWrite();
}

void TImportacaoPAFECFMGR::CheckWrite() {
  if (!FReducaoZDAO) return;
  EnviaItens(true);
  EnviaArvoreSessaoRedZ(FMaquinaMRCDAO);
  EnviaArvoreSessaoRedZ(FReducaoZDAO);
}

void TImportacaoPAFECFMGR::SetAjusteDadosReducaoZ() {
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  const int s = z->GetSessaoImp();
  if (s <= 0 || FTotRedZ == 0) return;
  TConexaoBanco& c = TConexaoBanco::Atual();
  TTextoSQL q("SELECT BDCHAVE, BDORDEMMAQ, BDALTORDEMMAQ, BDDATAREDZ, BDNUMCUPFIN, BDVALVENBRU, BDVALGTINI, BDNRMAQ, "
              "BDSERIEMAQ, BDPOSCRZ FROM ");
  q.Identificador(z->GetTableName()) << " WHERE BDSESSAO = " << s << " AND BDCODEMP = " << FCodEmp
                                     << " ORDER BY BDALTORDEMMAQ, BDORDEMMAQ, BDDATAREDZ, BDPOSCRZ";
  const auto wLeituras = c.ConsultaSQL(q.Texto());
  const bool wDesassistida = FTipoImportacaoAutomatica != tiaNenhum || TAmbiente::GetDesassistido();
  const int sm = FMaquinaMRCDAO ? FMaquinaMRCDAO->GetSessaoImp() : 0;
  int wOrdemAnt = -1, wAltAnt = -1, wProximo = 0;
  Currency wGT;
  for (const auto& l : wLeituras) {
    const int wChave = static_cast<int>(l[0].AsInt64Def());
    const int wOrdem = static_cast<int>(l[1].AsInt64Def());
    const int wAlt = l[2].IsNull() ? 0 : static_cast<int>(l[2].AsInt64Def());
    const TDateTime wData = l[3].AsDateTime();
    const int wCOO = l[4].IsNull() ? 0 : static_cast<int>(l[4].AsInt64Def());
    const Currency wBruta = l[5].IsNull() ? Currency() : l[5].AsCurrency();
    if (wOrdem != wOrdemAnt || wAlt != wAltAnt) {
      wOrdemAnt = wOrdem;
      wAltAnt = wAlt;
      wProximo = 0;
      wGT = Currency();
      // The machine's latest stored reading before this date.
      if (wAlt == 0) {
        TTextoSQL p("SELECT FIRST 1 BDVALGTFINAL, BDNUMCUPFIN FROM OKA_EMP_TREDZ WHERE BDCODEMP = ");
        p << FCodEmp << " AND BDORDEMMAQ = " << wOrdem << " AND BDDATAREDZ < ";
        p.Data(wData);
        p << " ORDER BY BDDATAREDZ DESC";
        const auto r = c.ConsultaSQL(p.Texto());
        if (!r.empty()) {
          wGT = r[0][0].IsNull() ? Currency() : r[0][0].AsCurrency();
          wProximo = (r[0][1].IsNull() ? 0 : static_cast<int>(r[0][1].AsInt64Def())) + 1;
        }
      }
      const int wNr = l[7].IsNull() ? 0 : static_cast<int>(l[7].AsInt64Def());
      if (wProximo == 0) {
        if (wDesassistida) {
          // Nobody to ask: the run goes on as the SPED import's does, and says so.
          wProximo = 1;
          Atencao("Máquina " + std::to_string(wNr) + " (série " + Trim(l[8].AsStringDef()) +
                  "): sem redução Z anterior gravada; o primeiro cupom da redução de " +
                  FormatDateTime("dd/mm/yyyy", wData) + " foi considerado 1.");
        } else {
          TDadosInicializacaoMGR& h = FGravadores->FDadosInicializacao;
          h.SetCodEmp(FCodEmp);
          h.SetOrdemMaq(wOrdem);
          h.SetNrMaq(wNr);
          h.SetChave(wChave);
          h.SetPosCRZ(l[9].IsNull() ? 0 : static_cast<int>(l[9].AsInt64Def()));
          h.SetDataEmi(wData);
          h.SetNumCupIni(0);
          wProximo = h.Show(this);
        }
      }
      if (wGT == Currency() && !l[6].IsNull()) wGT = l[6].AsCurrency();
      if (sm > 0) {
        TTextoSQL u("UPDATE TMP_OKA_BASE_TCADMAQMRC_TEMP SET BDVALGTINI = ");
        u << wGT << " WHERE BDSESSAO = " << sm << " AND BDCODEMP = " << FCodEmp
          ;
        if (wAlt != 0)
          u << " AND BDORDEMMAQ = " << wOrdem;
        else
          u << " AND BDEDITCHAVE = " << wOrdem;
        c.ExecSQL(u.Texto());
      }
    }
    const Currency wFinal = wGT + wBruta;
    TTextoSQL u("UPDATE ");
    u.Identificador(z->GetTableName()) << " SET BDNUMCUPINI = " << wProximo << ", BDVALGTINI = " << wGT
                                       << ", BDVALGTFINAL = " << wFinal << " WHERE BDSESSAO = " << s
                                       << " AND BDCODEMP = " << FCodEmp << " AND BDCHAVE = " << wChave;
    c.ExecSQL(u.Texto());
    wGT = wFinal;
    wProximo = wCOO + 1;
  }
}

void TImportacaoPAFECFMGR::SetDadosFinais() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetDadosFinais();
  if (!FReducaoZDAO || FTotRedZ == 0 || FReducaoZDAO->GetSessaoImp() <= 0) return;
  std::unique_ptr<TEmpresasMGR> e(TEmpresasMGR::CreateMgr(nullptr));
  {
    TTextoSQL q("select * from TEMPRESAS where BDCODEMP = ");
    q << FCodEmp;
    e->CommandText(q.Texto());
    e->First();
  }
  if (!e->IsEmpty() && TSimplesNacional_Util::IsOptanteSimplesNacional(e.get())) {
    if (FStatus) FStatus->setPrimaryStatusLabel("Gerando bases do simples nacional...");
    TAtualizacaoBasesSNPadraoMGR::ExecutaParaSessao(TAtualizacaoBasesSNReducaoZMGR::CreateMgr(this, true), FCodEmp,
                                                    GetDataIni(), GetDataFim(), FReducaoZDAO->GetSessaoImp(),
                                                    FInconsistencias);
  }
  TOKA_EMP_TREDZVARCFOPMGR* wCfop = FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP();
  TOKA_EMP_TMOVCCREDZMGR* wCC = wCfop ? wCfop->GetOKA_EMP_TMOVCCPADRAO() : nullptr;
  if (wCC) {
    if (FStatus) FStatus->setPrimaryStatusLabel("Aplicando plano de CC automático...");
    wCC->AplicaPlanoCCAutoPeloBanco(TConexaoBanco::Atual(), FCodEmp, GetDataIni(), FReducaoZDAO->GetSessaoImp(), 0, 0,
                                    false, false, nullptr);
  }
}

void TImportacaoPAFECFMGR::ChamaProcessoTreeView() {
  FImportacaoVazia = true;
  if (!FReducaoZDAO || (FTotRedZ == 0 && FMaquinas.Quantidade() == 0)) {
    if (!(GetExecucaoDesassistida() || RespondedorDesassistidoAtivo()) && (!FInconsistencias || FInconsistencias->Count() == 0))
      MessageDlgKVT(cSemDadosPAF, mtInformation, TMsgDlgButtons{mbOK}, 0);
    return;
  }
  FListaDAO.clear();
  if (FCadProVincDAO && !FCadProVincDAO->IsEmpty()) {
    FListaDAO.push_back(FUnidadeMedidaDAO);
    FListaDAO.push_back(FCadProVincDAO);
  }
  FListaDAO.push_back(FMaquinaMRCDAO);
  FListaDAO.push_back(FReducaoZDAO);
  FImportacaoVazia = false;
  if (FGravadores && FGravadores->FPlano) FGravadores->FPlano->SalvaLogImportacao();
  const std::vector<TObjetoTela> wObjetos = {TObjetoTela::Inteiro(FCodEmp), TObjetoTela(FInconsistencias),
                                             TObjetoTela(static_cast<TComponent*>(this))};
  TComponent* wDono = GetDonoExecucao() ? GetDonoExecucao() : Owner();
  std::vector<TComponent*> wDAOs(FListaDAO.begin(), FListaDAO.end());
  TPackagesUtil::CarregaFormParamsObjListaDAO(cTelaRevisaoPAF, wDono, wDAOs, wObjetos, wDAOs.front());
}

}  // namespace escrita
