// The Sintegra file import: see the header.

#include "import/sintegra/uImportacaoSintegraDBMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <map>
#include <set>
#include <functional>
#include <tuple>
#include <type_traits>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sstream>

#include "core/uClasses_YK.h"
#include "core/uDigitoVerificador.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "core/uOKA_BASE_TVINCMODESPDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoEntSaiMGR.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "import/framework/uParcelasAutomaticasImportacao.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/sped/OKA_EMP_TMOVSAICTR.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uLeituraCampoArquivo.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "import/writers/uImportacaoRedZ60I.h"
#include "import/writers/uImportacaoRedZC425.h"
#include "import/writers/uImportacaoRedZVARCFOP.h"
#include "import/writers/uImportacaoVarAliqRedZ.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZSNDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Forms.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "simples/uAtualizacaoBasesSNDBMGR.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// The note of a register line on its way to the header writers.
struct TImportacaoSintegraMgr::TNota {
  std::string FDtEmissao = "#", FCNPJ = "#", FUF = "#", FSerie = "#", FEmitente = "#", FSituacao = "#", FIETer = "#",
              FUFTer = "#", FModelo = "#", FChaveNFe = "#";
  int FNrDocIni = -1, FNrDocFim = -1, FCONDPGTO = -1, FCIF_FOB = -1;
  TDateTime FDataEmissao;
};

// The writers of the readings of register 60 and what the run keeps of its machines and readings.
struct TImportacaoSintegraMgr::TGravadores60 {
  TImportacaoVarAliqRedZ FVarAliq;
  TImportacaoVarAliqISSRedZ FVarAliqISS;
  TImportacaoRedZVARCFOP FVarCFOP;
  TImportacaoRedZSimples FSimples;
  TImportacaoRedZC425 FC425;
  TImportacaoRedZC425Aliq FC425Aliq;
  TImportacaoRedZ490 FC490;
  TImportacaoRedZ60I F60I;
  // The exchange plans of the item writers: their own manager, since a writer reloads the plans of
  // its company for the host's month.
  std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> FPlano;
  // Machine number and serial → session order, and the registered order (0: a machine of the run).
  std::map<std::pair<int, std::string>, std::pair<int, int>> FMaquinas;
  // Machine order (registered or of the run) → whether it is the run's, the first reading's date and
  // its grand total less its gross sales.
  struct TPrimeira {
    bool Nova = false;
    TDateTime Data;
    Currency GTInicial;
  };
  std::map<int, TPrimeira> FPrimeiras;
};

namespace uImportacaoSintegraDBMgr_ {

constexpr const char* cTelaRevisao = "TfrImportacaoSintegraTreeView";
constexpr const char* cSemDados = "Não há dados a serem importados!";
constexpr int cOrigemSintegra = cTipoImportacaoSintegra;
// Notes of exits a packet sends to the session.
constexpr int cPacoteSaidasSintegra = 500;

uint64_t HashNota(const std::string& prChave) { return static_cast<uint64_t>(std::hash<std::string>()(prChave)); }
// The hash of document prChave of register prTipo (70, 71, 76 or 77).
uint64_t HashDocumento(int prTipo, const std::string& prChave) { return HashNota(std::to_string(prTipo) + "|" + prChave); }

// The whole number of a field of digits; 0 when it holds none or is not a number.
int Inteiro(const std::string& prTexto) {
  std::string t = Trim(prTexto);
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  // The 10-digit numbers of registers 76 and 77 come with their leading zeros.
  t.erase(0, std::min(t.find_first_not_of('0'), t.size() - 1));
  if (t.size() > 9) return 0;
  return std::stoi(t);
}

// The written forms of the file's fields, read by the import's field readers: amounts with two
// implied decimals, quantities with three, dates AAAAMMDD. A blank amount reads 0; any other text
// that is not of the form is refused with the field's positions named, and ends the run with the
// line (the line check before the reading already refuses the lines with such fields).
constexpr TFormaNumero cValorSintegra{mdQualquer, false, 2};
constexpr TFormaNumero cQuantidadeSintegra{mdQualquer, false, 3};

// A field of a refusal, named by its positions in the line.
std::string Posicoes(int prInicio, int prFim) {
  return "posições " + std::to_string(prInicio) + " a " + std::to_string(prFim);
}

Currency Valor(const std::string& prLinha, int prInicio, int prFim) {
  return LeValorCampo(Posicoes(prInicio, prFim), TImportacaoSintegraMgr::GetCampoTXT(prLinha, prInicio, prFim),
                      cValorSintegra);
}

double Quantidade(const std::string& prLinha, int prInicio, int prFim) {
  return LeValorCampo(Posicoes(prInicio, prFim), TImportacaoSintegraMgr::GetCampoTXT(prLinha, prInicio, prFim),
                      cQuantidadeSintegra)
      .ToDouble();
}

TDateTime Data(const std::string& prLinha, int prInicio, int prFim) {
  return LeDataValorCampo(Posicoes(prInicio, prFim), TImportacaoSintegraMgr::GetCampoTXT(prLinha, prInicio, prFim),
                          fdAAAAMMDD);
}

// The nature of a CFOP: its four digits followed by "000".
int Natureza(const std::string& prCFOP) { return Inteiro(prCFOP) * 1000; }

bool Saida(const std::string& prCFOP) { return !prCFOP.empty() && prCFOP[0] > '3'; }

// The progress label of a register type (nullptr: the label shown stays).
const char* RotuloRegistro(int prTipo) {
  switch (prTipo) {
    case 50: return "Registro 50 - Notas";
    case 51: return "Registro 51 - IPI";
    case 53: return "Registro 53 - Substituição tributária";
    case 54: return "Registro 54 - Movimento dos produtos";
    case 60: return "Registro 60 - Redução Z";
    case 61: return "Registro 61 - Notas de vendas";
    case 70: return "Registro 70 - Serviço de transporte";
    case 71: return "Registro 71 - Carga transportada";
    case 74: return "Registro 74 - Inventário";
    case 75: return "Registro 75 - Produtos";
    case 76: return "Registro 76 - Comunicação/Telecomunicação";
    case 77: return "Registro 77 - Comunicação/Telecomunicação";
    default: return nullptr;
  }
}

// The numeric fields (first and last position) of the registers whose fields are read as numbers.
const std::vector<std::pair<int, int>>& CamposNumericos(int prTipo) {
  static const std::map<int, std::vector<std::pair<int, int>>> c = {
      {50, {{3, 16}, {31, 38}, {41, 42}, {46, 51}, {52, 55}, {57, 69}, {70, 82}, {83, 95}, {96, 108}, {109, 121},
            {122, 125}}},
      {51, {{3, 16}, {31, 38}, {44, 49}, {50, 53}, {54, 66}, {67, 79}, {80, 92}, {93, 105}}},
      {53, {{3, 16}, {31, 38}, {41, 42}, {46, 51}, {52, 55}, {57, 69}, {70, 82}, {83, 95}}},
      {54, {{3, 16}, {17, 18}, {22, 27}, {28, 31}, {35, 37}, {52, 62}, {63, 74}, {75, 86}, {87, 98}, {99, 110},
            {111, 122}, {123, 126}}},
      {70, {{3, 16}, {31, 38}, {41, 42}, {46, 51}, {52, 55}, {56, 68}, {69, 82}, {83, 96}, {97, 110}, {111, 124},
            {125, 125}}},
      {71, {{3, 16}, {31, 38}, {41, 42}, {46, 51}, {54, 67}, {82, 89}, {90, 91}, {95, 100}, {101, 114}}},
      {74, {{3, 10}, {25, 37}, {38, 50}, {51, 51}}},
      {75, {{3, 10}, {11, 18}, {100, 104}, {105, 108}, {109, 113}, {114, 126}}},
      {76, {{3, 16}, {31, 32}, {37, 46}, {47, 50}, {51, 51}, {52, 59}, {62, 74}, {75, 87}, {88, 99}, {100, 111},
            {112, 123}, {124, 125}}},
      {77, {{3, 16}, {17, 18}, {23, 32}, {33, 36}, {37, 37}, {38, 40}, {52, 64}, {65, 76}, {77, 88}, {89, 100},
            {101, 102}, {103, 116}}},
      {90, {{3, 16}, {126, 126}}},
  };
  static const std::vector<std::pair<int, int>> wNenhum;
  const auto it = c.find(prTipo);
  return it == c.end() ? wNenhum : it->second;
}

// The date fields (AAAAMMDD) of the registers the import reads, by type: positions first-last.
const std::vector<std::pair<int, int>>& CamposData(int prTipo) {
  static const std::map<int, std::vector<std::pair<int, int>>> c = {
      {50, {{31, 38}}}, {51, {{31, 38}}}, {53, {{31, 38}}}, {61, {{31, 38}}}, {70, {{31, 38}}},
      {71, {{31, 38}, {82, 89}}}, {74, {{3, 10}}}, {75, {{3, 10}, {11, 18}}}, {76, {{52, 59}}},
  };
  static const std::vector<std::pair<int, int>> wNenhum;
  const auto it = c.find(prTipo);
  return it == c.end() ? wNenhum : it->second;
}

// The positions of a register's CNPJ or CPF of a participant, by type.
const std::vector<std::pair<int, int>>& CamposDocumento(int prTipo) {
  static const std::vector<std::pair<int, int>> cNenhum, cInicio{{3, 16}}, c71{{3, 16}, {54, 67}};
  switch (prTipo) {
    case 50: case 51: case 53: case 54: case 70: case 76: return cInicio;
    case 71: return c71;
    default: return cNenhum;
  }
}

bool TipoConhecido(int prTipo) {
  switch (prTipo) {
    case 10: case 11: case 50: case 51: case 53: case 54: case 55: case 56: case 57: case 60: case 61: case 70:
    case 71: case 74: case 75: case 76: case 77: case 85: case 86: case 88: case 90:
      return true;
    default:
      return false;
  }
}

// The characters of a line (the file is held as UTF-8).
int CaracteresLinha(const std::string& prLinha) {
  int n = 0;
  for (unsigned char c : prLinha) n += (c & 0xC0) != 0x80;
  return n;
}

int Tipo(const std::string& prLinha) {
  if (prLinha.size() < 2 || !isdigit(static_cast<unsigned char>(prLinha[0])) ||
      !isdigit(static_cast<unsigned char>(prLinha[1])))
    return 0;
  return (prLinha[0] - '0') * 10 + (prLinha[1] - '0');
}

// A staged manager with its staged children, at any depth (the manager first).
std::vector<TDAOFactory*> ArvoreSessao(TDAOFactory* prDAO) {
  std::vector<TDAOFactory*> w;
  std::function<void(TDAOFactory*)> wJunta = [&](TDAOFactory* d) {
    if (!d || !d->GetHugeFileForTpIntegracao() || std::find(w.begin(), w.end(), d) != w.end()) return;
    w.push_back(d);
    for (TDAOFactory* f : d->GetAggregates()) wJunta(f);
  };
  wJunta(prDAO);
  return w;
}

bool TemPendentes(const std::vector<TDAOFactory*>& prArvore) {
  for (TDAOFactory* d : prArvore)
    if (d->GetQtdPendentes() > 0) return true;
  return false;
}

// The rows a staged manager and its staged children hold sent to their session in one unit of work
// (children first): a refusal leaves none of them written.
void EnviaArvoreSessao(TDAOFactory* prDAO) {
  const std::vector<TDAOFactory*> w = ArvoreSessao(prDAO);
  if (!TemPendentes(w)) return;
  TDAOFactory::CommitRetanningJuntos(std::vector<TDAOFactory*>(w.rbegin(), w.rend()));
  for (TDAOFactory* d : w) d->pLimparDao();
}

}  // namespace uImportacaoSintegraDBMgr_

using namespace uImportacaoSintegraDBMgr_;

TImportacaoSintegraMgr::TImportacaoSintegraMgr(TComponent* prOwner) : TImportacao_EmpresaDataIniFim_Torvane_MGR(prOwner) {}

TImportacaoSintegraMgr::~TImportacaoSintegraMgr() { LiberaDAOs(); }

TImportacaoSintegraMgr* TImportacaoSintegraMgr::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoSintegraMgr(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoSintegraMgr::Inicializa() {
  const bool w = TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  FEditckEntrada = FEditckSaida = FEditckCTE = FEditckLancamentoProduto = FEditckParticipantes = nullptr;
  FEditckInventario = FEditckProdutos = nullptr;
  FComboCondPgto = nullptr;
  return w;
}

std::string TImportacaoSintegraMgr::GetCampoTXT(const std::string& prTexto, int prPosInicial, int prPosFinal) {
  if (prPosInicial < 1 || prPosFinal < prPosInicial || static_cast<size_t>(prPosInicial) > prTexto.size())
    return std::string();
  return Trim(prTexto.substr(static_cast<size_t>(prPosInicial - 1), static_cast<size_t>(prPosFinal - prPosInicial + 1)));
}

bool TImportacaoSintegraMgr::GetCheckBoxChecked(const TCheckBox_Padrao_KVT* prBox) { return prBox && prBox->GetChecked(); }

bool TImportacaoSintegraMgr::GetMesmaEmpresa(const std::string& prCNPJ) const {
  return TiraTodosSinais(prCNPJ) == TiraTodosSinais(FCNPJEmpresa);
}

int TImportacaoSintegraMgr::GetSituacaoNota(const std::string& prSituacao) {
  const std::string s = UpperCase(Trim(prSituacao));
  if (s.empty()) return -1;
  switch (s[0]) {
    case 'N': return 0;
    case 'E': return 1;
    case 'S': return 2;
    case 'X': return 3;
    default: return -1;
  }
}

void TImportacaoSintegraMgr::Aviso(const std::string& prMensagem) {
  if (GetExecucaoDesassistida() || RespondedorDesassistidoAtivo()) {
    FInconsistencias->Add_Erro(prMensagem);
    return;
  }
  MessageDlgKVT(prMensagem, mtInformation, TMsgDlgButtons{mbOK}, 0);
}

// ---- The file --------------------------------------------------------------------------------------

void TImportacaoSintegraMgr::LeArquivo() {
  FQtdLinhas = 0;
  // The lines' places only: each line is read from the file when the run comes to it.
  FLinhas.Abre(GetArquivo());
  FQtdLinhas = static_cast<int>(FLinhas.size());
}

void TImportacaoSintegraMgr::LiberaLeitura() {
  // What finds lines and notes of the file: the file is read and every note written.
  auto wLibera = [](auto& c) {
    using T = std::decay_t<decltype(c)>;
    T().swap(c);
  };
  wLibera(FListaRegistro50);
  wLibera(FListaRegistro50Texto);
  wLibera(FRegistros50PorHash);
  wLibera(FRegistro50Indexado);
  wLibera(FRegistro50Marcado);
  FLinhas.Fecha();
  wLibera(FLinhaLida);
  wLibera(FLinhas5153DaNota);
  wLibera(FUltima50DaNota);
  wLibera(FUltima50DaNotaTexto);
  wLibera(FIPINasLinhas50);
  wLibera(FIPINasLinhas50Texto);
  wLibera(FNotasAbertas);
  wLibera(FListaTotais);
  wLibera(FNotasRegistro50);
  wLibera(FNotasRegistro50Texto);
  wLibera(FNotasRegistro76);
  wLibera(FLinhasDosDocumentos);
  wLibera(FLinhaLida7177);
  wLibera(FDocumentosAbertos);
  wLibera(FNotasDoPeriodo);
  wLibera(FProdutosCodigo);
  wLibera(FProdutosPorNota);
  wLibera(FProdutosPorItem);
  wLibera(FProdutosPorCabecalho);
  wLibera(FProdutos);
  wLibera(FLinhas54);
  wLibera(FLinhas53);
  wLibera(FProdutosLidosDaNota);
#ifdef __GLIBC__
  // The freed pages go back to the system before the review and the confirmation take theirs.
  malloc_trim(0);
#endif
}

bool TImportacaoSintegraMgr::ConfereEmpresa() {
  TTextoSQL q("SELECT BDCNPJEMP FROM TEMPRESAS WHERE BDCODEMP = ");
  q << FCodEmp;
  const Variant v = TConexaoBanco::Atual().ValorSQL(q.Texto());
  FCNPJEmpresa = v.IsNull() ? std::string() : Trim(v.AsString());
  // A file that does not open with the register 10 of the company is refused: nothing else tells
  // whose notes it holds.
  const std::string wPrimeira = FLinhas.empty() ? std::string() : FLinhas.front();
  const bool wReg10 = Tipo(wPrimeira) == 10;
  const std::string wCNPJArquivo = wReg10 ? GetCampoTXT(wPrimeira, 3, 16) : std::string();
  if (wReg10 && !wCNPJArquivo.empty() && GetMesmaEmpresa(wCNPJArquivo)) return true;
  std::string m = "O arquivo selecionado não pertence a esta empresa!\n";
  if (wReg10)
    m += "CNPJ da empresa no arquivo: " +
         TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(TiraTodosSinais(wCNPJArquivo)) + "\n";
  else
    m += "A primeira linha do arquivo não é um registro 10.\n";
  m += "CNPJ da empresa selecionada: " + FCNPJEmpresa;
  Aviso(m);
  return false;
}

void TImportacaoSintegraMgr::ConfereLinhas() {
  const auto Avisa = [&](const std::string& m) {
    if (FInconsistencias) FInconsistencias->Add_Erro(m);
  };
  // The note a line belongs to, by its family of registers (50 to 54, 70 and 71, 76 and 77), its
  // participant, series and number; empty for a line of no note.
  const auto Nota = [&](const std::string& l, int t, std::string* prNumero) {
    std::string f, d, s, n;
    switch (t) {
      case 50: case 53: f = "50"; d = GetCampoTXT(l, 3, 16); s = GetCampoTXT(l, 43, 45); n = GetCampoTXT(l, 46, 51); break;
      case 51: f = "50"; d = GetCampoTXT(l, 3, 16); s = GetCampoTXT(l, 41, 43); n = GetCampoTXT(l, 44, 49); break;
      case 54: f = "50"; d = GetCampoTXT(l, 3, 16); s = GetCampoTXT(l, 19, 21); n = GetCampoTXT(l, 22, 27); break;
      case 70: case 71: f = "70"; d = GetCampoTXT(l, 3, 16); s = GetCampoTXT(l, 43, 43); n = GetCampoTXT(l, 46, 51); break;
      case 76: f = "76"; d = GetCampoTXT(l, 3, 16); s = GetCampoTXT(l, 33, 34); n = GetCampoTXT(l, 37, 46); break;
      case 77: f = "76"; d = GetCampoTXT(l, 3, 16); s = GetCampoTXT(l, 19, 20); n = GetCampoTXT(l, 23, 32); break;
      default: return std::string();
    }
    if (prNumero) *prNumero = Trim(n).empty() ? std::string() : std::to_string(Inteiro(n));
    return f + "|" + d + "|" + s + "|" + std::to_string(Inteiro(n));
  };
  // The file the lines are of, named before each refused line.
  const std::string wArquivo =
      FArquivo.FFileList.empty() ? std::string() : std::filesystem::path(FArquivo.FFileList.front()).filename().string() + ": ";
  std::map<int, long long> wContagem;
  std::set<std::string> wRecusadas;
  std::vector<size_t> wLinhasRecusadas;
  for (size_t i = 0; i < FLinhas.size(); ++i) {
    const std::string& l = FLinhas[i];
    const int t = Tipo(l);
    ++wContagem[t];
    std::string wMotivo;
    const int wTam = CaracteresLinha(l);
    if (!TipoConhecido(t))
      wMotivo = "Tipo de registro desconhecido (\"" + Copy(l, 1, 2) + "\")";
    else if (wTam != 126)
      wMotivo = "Registro " + IntToStr(t) + " com " + IntToStr(wTam) + " caracteres (o leiaute tem 126)";
    else
      for (const auto& [a, b] : CamposNumericos(t)) {
        const std::string c = GetCampoTXT(l, a, b);
        if (c.find_first_not_of("0123456789") != std::string::npos) {
          wMotivo = "Campo numérico ilegível no registro " + IntToStr(t) + " (posições " + IntToStr(a) + " a " +
                    IntToStr(b) + ": \"" + c + "\")";
          break;
        }
      }
    if (wMotivo.empty() && TipoConhecido(t) && wTam == 126)
      for (const auto& [a, b] : CamposData(t)) {
        const std::string c = GetCampoTXT(l, a, b);
        if (!DataLegivelCampo(c, fdAAAAMMDD)) {
          wMotivo = "Data ilegível no registro " + IntToStr(t) + " (posições " + IntToStr(a) + " a " + IntToStr(b) +
                    ": \"" + c + "\")";
          break;
        }
      }
    // The participant's CNPJ or CPF (a CPF after three zeros; zeros: none) must carry its check digits.
    if (wMotivo.empty() && wTam == 126)
      for (const auto& [a, b] : CamposDocumento(t)) {
        const std::string c = GetCampoTXT(l, a, b), d = SetCNPJ_CPF(c);
        if (const std::string w = DigitoVerificadorErrado(d.size() == 11 ? "CPF" : "CNPJ", d); !w.empty()) {
          wMotivo = w + " no registro " + IntToStr(t) + " (posições " + IntToStr(a) + " a " + IntToStr(b) + ")";
          break;
        }
      }
    if (wMotivo.empty()) continue;
    std::string wNumero;
    const std::string wNota = Nota(l, t, &wNumero);
    if (!wNota.empty()) wRecusadas.insert(wNota);
    wLinhasRecusadas.push_back(i);
    Avisa(wArquivo + wMotivo + " na linha " + IntToStr(static_cast<int>(i) + 1) + ": " +
          (wNota.empty() ? std::string("a linha não foi importada.")
                         : "a linha e a sua nota" + (wNumero.empty() ? std::string() : " (número " + wNumero + ")") +
                               " não foram importadas."));
  }
  // Register 90: its counts of each type and of all lines against the lines of the file.
  std::map<int, long long> wDeclarados;
  bool wTem90 = false;
  for (const std::string& l : FLinhas) {
    if (Tipo(l) != 90 || CaracteresLinha(l) != 126) continue;
    wTem90 = true;
    for (int p = 31; p + 9 <= 125; p += 10) {
      const std::string t = GetCampoTXT(l, p, p + 1), n = GetCampoTXT(l, p + 2, p + 9);
      if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos ||
          n.find_first_not_of("0123456789") != std::string::npos || n.empty())
        break;
      wDeclarados[std::stoi(t)] += std::stoll(n);
    }
  }
  if (!wTem90) {
    if (!FLinhas.empty()) Avisa("Registro 90 ausente: os totais do arquivo não foram conferidos.");
  } else {
    for (const auto& [t, n] : wDeclarados) {
      const long long wLidos = t == 99 ? static_cast<long long>(FLinhas.size()) : wContagem[t];
      if (wLidos != n)
        Avisa("Registro 90: o arquivo declara " + std::to_string(n) +
              (t == 99 ? std::string(" linha(s)") : " registro(s) do tipo " + IntToStr(t)) + " e tem " +
              std::to_string(wLidos) + ".");
    }
    for (const auto& [t, n] : wContagem)
      if (t >= 50 && t != 88 && t != 90 && TipoConhecido(t) && !wDeclarados.count(t))
        Avisa("Registro 90: o arquivo tem " + std::to_string(n) + " registro(s) do tipo " + IntToStr(t) +
              " que o registro 90 não declara.");
  }
  // The refused lines and every line of their notes left out: nothing of those notes is read.
  for (size_t i : wLinhasRecusadas) FLinhas.Limpa(i);
  if (!wRecusadas.empty())
    for (size_t i = 0; i < FLinhas.size(); ++i)
      if (const std::string l = FLinhas[i]; !l.empty() && wRecusadas.count(Nota(l, Tipo(l), nullptr))) FLinhas.Limpa(i);
}

// ---- The managers of a run ------------------------------------------------------------------------

void TImportacaoSintegraMgr::LiberaDAOs() {
  FListaDAO.clear();
  FListaSessao.clear();
  FListaDAODependentes.clear();
  FListaDAOInconsistencias.clear();
  while (!FObjetosRun.empty()) {
    TComponent* c = FObjetosRun.back();
    FObjetosRun.pop_back();
    bool wVivo = false;
    for (int i = 0; i < ComponentCount() && !wVivo; ++i) wVivo = Components(i) == c;
    if (wVivo) delete c;
  }
  FNaturezas = nullptr;
  FVinculoModEsp = nullptr;
  FDAOAcoesTroca = nullptr;
  FParticipanteDAO = nullptr;
  FRefParticipanteDAO = nullptr;
  FLancamentoEntradaDAO = nullptr;
  FLancamentoSaidaDAO = nullptr;
  FLancamentoItemEntradaDAO = nullptr;
  FLancamentoItemSaidaDAO = nullptr;
  FMovParEnt = nullptr;
  FMovParSai = nullptr;
  FTransporteDAO = FCargaDAO = FComunicacaoDAO = nullptr;
  FImportacaoLancamentoEntrada = nullptr;
  FImportacaoLancamentoSaida = nullptr;
  FImportacaoItemLancamentoEntrada = nullptr;
  FImportacaoItemLancamentoSaida = nullptr;
  FImportacaoMovProEnt = nullptr;
  FImportacaoMovProSai = nullptr;
  FLancInventarioDAO = nullptr;
  FCadProVincDAO = nullptr;
  FUnidadeMedidaDAO = nullptr;
  FImportacaoCadProdutos = nullptr;
  FReducaoZDAO = nullptr;
  FMaquinaMRCDAO = nullptr;
  FEmpresa60 = nullptr;
  FGravadores60.reset();
}

void TImportacaoSintegraMgr::CriaDAONodosSintegra() {
  LiberaDAOs();
  // What the managers make on their owner (this manager) belongs to the run as well.
  const int wAntes = ComponentCount();
  std::vector<TComponent*> wJa;
  for (int i = 0; i < wAntes; ++i) wJa.push_back(Components(i));
  const bool wParticipantes = GetCheckBoxChecked(FEditckParticipantes);

  FNaturezas = TNaturezaOperacaoMGR::CreateMGR(this, false);
  FNaturezas->CommandText("select * from OKA_BASE_TNATOP");
  FVinculoModEsp = TOKA_BASE_TVINCMODESPMGR::CreateMgr(this, false);
  // Participants of the run: only the ones created by it (stored ones are found by document).
  FParticipanteDAO = CriaMgrTabela<TTERCEIROMGR>(this, LigacaoTabela("TTERCEIRO", false, true, false, "", "tbTerceiro"));
  FRefParticipanteDAO = TTERCEIRO_REFMGR::CreateMgr(FParticipanteDAO, false, true);
  FParticipanteDAO->CommandText("select * from TTERCEIRO where BDCODTER = -1");
  FParticipanteDAO->AddAggregateDAO(FRefParticipanteDAO);
  FRefParticipanteDAO->SetMasterFields("BDCODTER");

  const TDateTime d = GetDataIni();
  FDAOAcoesTroca = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(this, false, false);
  FDAOAcoesTroca->SetDAOAcoesExistentes(FCodEmp, YearOf(d) * 100 + MonthOf(d), 0, nullptr, tltAmbos, 0);

  // Entries and exits with their items and product lines, held for the review.
  FLancamentoEntradaDAO = TLancamentoEntradaMGR::CreateMgr(this, false, true, false);
  FLancamentoEntradaDAO->SetCodEmpresa(FCodEmp);
  FLancamentoEntradaDAO->SetDescricaoTreeViewImportacao("Lançamentos de entrada");
  // The exits go to their session table in packets while the file is read.
  FLancamentoSaidaDAO = TLancamentoSaidaMGR::CreateMgr(this, false, true, FSaidasNaSessao);
  if (FSaidasNaSessao)
    FLancamentoSaidaDAO->ConfiguraHugeFileForTpIntegracao(FPacoteSaidas > 0 ? FPacoteSaidas : cPacoteSaidasSintegra);
  FLancamentoSaidaDAO->SetCodEmpresa(FCodEmp);
  FLancamentoSaidaDAO->SetDescricaoTreeViewImportacao("Lançamentos de saída");
  FMovParEnt = TMovParEntMGR::CreateMgr(FLancamentoEntradaDAO, false, false, true);
  FMovParSai = TMovParSaiMGR::CreateMgr(FLancamentoSaidaDAO, false, false, true, FSaidasNaSessao);
  FLancamentoEntradaDAO->AddAggregateDAO(FMovParEnt);
  FLancamentoSaidaDAO->AddAggregateDAO(FMovParSai);
  // The exits' transport complements, carried notes and communication items (registers 70, 71, 77).
  auto wFilhoSaida = [&](TDAOFactory* d) {
    const auto& a = FLancamentoSaidaDAO->GetAggregates();
    if (d && std::find(a.begin(), a.end(), d) == a.end()) FLancamentoSaidaDAO->AddAggregateDAO(d);
    return d;
  };
  FTransporteDAO = wFilhoSaida(FLancamentoSaidaDAO->GetDAOConhecimentoTransporteSintegra());
  FCargaDAO = wFilhoSaida(TOKA_EMP_TMOVSAICARTRMGR::CreateMgr(FLancamentoSaidaDAO, false, false, true, FSaidasNaSessao));
  FComunicacaoDAO = wFilhoSaida(FLancamentoSaidaDAO->GetDaoComunicacaoTele());

  auto wProdutos = [](TLancamentoItemPadraoMGR* prItem) {
    return dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(prItem->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"));
  };
  FLancamentoItemEntradaDAO = TLancamentoItemEntradaMGR::CreateMgr(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(FLancamentoItemEntradaDAO);
  FLancamentoItemEntradaDAO->SetDAONaturezaOperacao(FNaturezas);
  FLancamentoItemSaidaDAO = TLancamentoItemSaidaMGR::CreateMgr(FLancamentoSaidaDAO, true, true, FSaidasNaSessao);
  FLancamentoSaidaDAO->AddAggregateDAO(FLancamentoItemSaidaDAO);
  FLancamentoItemSaidaDAO->SetDAONaturezaOperacao(FNaturezas);
  FLancEntVarAliqICMSDAO = TOKA_EMP_TMOVENTVARALIQMGR::CreateMgr(FLancamentoItemEntradaDAO, false, true);
  FLancamentoItemEntradaDAO->AddAggregateDAO(FLancEntVarAliqICMSDAO);
  FLancEntVarAliqICMSDAO->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEM");
  // The exits' rows by rate go to the session with their items when the exits go in packets.
  FLancSaiVarAliqICMSDAO =
      TOKA_EMP_TMOVSAIVARALIQMGR::CreateMgr(FLancamentoItemSaidaDAO, false, true, FSaidasNaSessao);
  FLancamentoItemSaidaDAO->AddAggregateDAO(FLancSaiVarAliqICMSDAO);
  FLancSaiVarAliqICMSDAO->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEM");
  // The rows by rate of a run's items are the run's only: nothing stored is read under an item.
  for (TDAOFactory* v : {FLancEntVarAliqICMSDAO, FLancSaiVarAliqICMSDAO})
    if (!v->GetHugeFileForTpIntegracao()) {
      TTextoSQL q("select first 0 * from ");
      q.Identificador(v->GetTableName());
      v->CommandText(q.Texto());
    }
  if (FSaidasNaSessao) {
    FLancamentoItemSaidaDAO->CommandText(TLancamentoItemSaidaMGR::GetSQLImportacao(true));
    if (TDAOFactory* p = FLancamentoItemSaidaDAO->GetDaoAgregado("TOKA_EMP_TMOVPROSAIMGR"))
      p->CommandText(TOKA_EMP_TMOVPROSAIMGR::GetSQLImportacaoSessao());
  }
  // Every staged manager under the exits writes the exits' session.
  TDAOFactory::SetSessaoImpDescendentes(FLancamentoSaidaDAO, FLancamentoSaidaDAO->GetSessaoImp());

  auto wCabecalho = [&](TImportacaoLancamentoEntSai* w, TDAOFactory* prDAO, TMovParMGR* prPar) {
    w->SetDAOLancamento(prDAO);
    w->SetDAOTerceiro(FParticipanteDAO);
    w->SetImportarTerceiros(wParticipantes);
    w->SetDAOMovPar(prPar);
    w->SetDescPais("Brasil");
    w->SetDAOAcoesTroca(FDAOAcoesTroca);
    w->SetInconsistencias(FInconsistencias);
    // Staged under the keys their confirm will most likely give them (the block after the last key
    // the server handed out), so that the confirm moves no row; numbered from 1, a company with
    // notes stored already had every staged row of the run moved through the map of keys.
    w->SetChavesPrevistas(true);
  };
  FImportacaoLancamentoEntrada = new TImportacaoLancamentoEntrada(this);
  wCabecalho(FImportacaoLancamentoEntrada, FLancamentoEntradaDAO, FMovParEnt);
  FImportacaoLancamentoSaida = new TImportacaoLancamentoSaida(this);
  wCabecalho(FImportacaoLancamentoSaida, FLancamentoSaidaDAO, FMovParSai);

  FImportacaoItemLancamentoEntrada = new TImportacaoItemLancamentoEntrada(this);
  FImportacaoItemLancamentoEntrada->SetDAOItem(FLancamentoItemEntradaDAO);
  FImportacaoItemLancamentoEntrada->SetDAOLancPadrao(FLancamentoEntradaDAO);
  FImportacaoItemLancamentoEntrada->SetSeqSintegra(true);
  FImportacaoItemLancamentoEntrada->SetDAOAcoesTroca(FDAOAcoesTroca);
  // A note's lines may come interleaved with another's: its rate rows wait for the note to complete.
  FImportacaoItemLancamentoEntrada->SetAcumulaAteQuebra(true);
  FImportacaoItemLancamentoSaida = new TImportacaoItemLancamentoSaida(this);
  FImportacaoItemLancamentoSaida->SetDAOItem(FLancamentoItemSaidaDAO);
  FImportacaoItemLancamentoSaida->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoItemLancamentoSaida->SetSeqSintegra(true);
  FImportacaoItemLancamentoSaida->SetDAOAcoesTroca(FDAOAcoesTroca);
  FImportacaoItemLancamentoSaida->SetAcumulaAteQuebra(true);

  FImportacaoMovProEnt = new TImportacaoMovProEnt(this);
  FImportacaoMovProEnt->SetDAOMovProd(wProdutos(FLancamentoItemEntradaDAO));
  FImportacaoMovProEnt->SetImportacaoItemPadrao(FImportacaoItemLancamentoEntrada);
  FImportacaoMovProEnt->SetDAOUnidadeMedida(nullptr);
  FImportacaoMovProEnt->SetDAOAcoesTroca(FDAOAcoesTroca);
  FImportacaoMovProSai = new TImportacaoMovProSai(this);
  FImportacaoMovProSai->SetDAOMovProd(wProdutos(FLancamentoItemSaidaDAO));
  FImportacaoMovProSai->SetImportacaoItemPadrao(FImportacaoItemLancamentoSaida);
  FImportacaoMovProSai->SetDAOUnidadeMedida(nullptr);
  FImportacaoMovProSai->SetDAOAcoesTroca(FDAOAcoesTroca);

  // The product registry and its units, held until the review confirms them (register 75), and
  // the inventory rows, staged in their session (register 74).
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
  FImportacaoCadProdutos->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoCadProdutos->SetInconsistencias(FInconsistencias);
  FImportacaoCadProdutos->FAvisaCorte = [this](const std::string& m) {
    if (FInconsistencias) FInconsistencias->Add_Atencao(m);
  };
  FLancInventarioDAO = TOKA_EMP_TMOVINVMGR::CreateMgr(this, false, true);
  FLancInventarioDAO->SetedCodEmp(FCodEmp);
  // The review holds back a row the company has already (product, reference, holder, possession).
  FLancInventarioDAO->SetDAONotasExistentes(FCodEmp);

  // The machines and readings of register 60, staged in their session tables.
  FGravadores60 = std::make_unique<TGravadores60>();
  // The company's parameters for the month the run begins in.
  FEmpresa60 = TEmpresasMGR::CreateMgr(this);
  {
    TTextoSQL q("select * from SP_CONSULTAEMPRESAS_SIS(");
    q << YearOf(d) * 100 + MonthOf(d) << ", " << FCodEmp << ", 0)";
    FEmpresa60->CommandText(q.Texto());
    FEmpresa60->First();
    auto wTexto = [&](const char* c) { return UpperCase(Trim(TDAOFactory::CampoTexto(FEmpresa60, c))) == "TRUE"; };
    FCodConfICMSSped = TDAOFactory::CampoInteiro(FEmpresa60, "BDCODCONFICMSSPED");
    FPerfilSped = TDAOFactory::CampoInteiro(FEmpresa60, "BDPERFILSPED");
    FLanBCICMSIseOut = TDAOFactory::CampoInteiro(FEmpresa60, "BDLANBCICMSISEOUT");
    FLanProSai = wTexto("BDLANPROSAI");
    FEhDeMG = UpperCase(Trim(TDAOFactory::CampoTexto(FEmpresa60, "BDSIGLAUF"))) == "MG";
    FForaDoIPI = TDAOFactory::CampoInteiro(FEmpresa60, "BDCODCONFIPI") <= 0;
    FGeraC490 = wTexto("BDGERAC490");
  }
  if (GetCheckBoxChecked(FEditckMRC)) {
    FMaquinaMRCDAO = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(this, false, true, true);
    FMaquinaMRCDAO->SetDAOMaqMRCExistentes(Variant(FCodEmp));
    FReducaoZDAO = TOKA_EMP_TREDZMGR::CreateMGR(this, false, true, true);
    TGravadores60& g = *FGravadores60;
    g.FVarAliq.SetOKA_EMP_TREDZVARALIQMGR(FReducaoZDAO->GetOKA_EMP_TREDZVARALIQ());
    g.FVarAliqISS.SetOKA_EMP_TREDZVARALIQISSMGR(FReducaoZDAO->GetOKA_EMP_TREDZVARALIQISS());
    g.FVarCFOP.SetDaoRedZ(FReducaoZDAO);
    g.FSimples.SetDAORedZSimplesNacional(dynamic_cast<TOKA_EMP_TREDZSNMGR*>(
        FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP()->GetDaoAgregado("TOKA_EMP_TREDZSNMGR")));
    // The natures of the company's per-CFOP lines, which tell a moved line where its remainder goes.
    FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP()->SetDAONaturezaExistentes(TTextoSQL());
    g.FPlano.reset(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false));
    g.FPlano->SetConexao(&TConexaoBanco::Atual());
    g.FC425.SetDAOC425(FReducaoZDAO->GetDAORedZC425());
    g.FC425Aliq.SetDAOC425(FReducaoZDAO->GetOKA_EMP_TREDZVARALIQ()->GetDAORedZC425AliqICMS());
    for (TImportacaoRedZC425Padrao* w : {static_cast<TImportacaoRedZC425Padrao*>(&g.FC425),
                                         static_cast<TImportacaoRedZC425Padrao*>(&g.FC425Aliq)}) {
      w->SetDAOLancRedZ(FReducaoZDAO);
      w->SetDAOProduto(FCadProVincDAO);
      w->SetDAOCadMaqMRC(FMaquinaMRCDAO);
      w->SetDAOEmpresaSQL(FEmpresa60);
      w->SetDAOAcoesTroca(g.FPlano.get());
      if (FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP()->GetDAONaturezaOperacao())
        w->GetDAOC425()->SetDAOCFOPExistentes(FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP()->GetDAONaturezaOperacao());
    }
    g.FC490.SetDaoRedZ(FReducaoZDAO);
    g.FC490.SetEditckObservacoes(false);
    g.F60I.SetDAORedZ60I(FReducaoZDAO->GetDAORedZ60I());
    g.F60I.SetDAORedZ(FReducaoZDAO);
    g.F60I.SetDAOProduto(FCadProVincDAO);
  }

  for (int i = 0; i < ComponentCount(); ++i)
    if (std::find(wJa.begin(), wJa.end(), Components(i)) == wJa.end()) FObjetosRun.push_back(Components(i));
  TDAOFactory::SetSessaoImpDescendentes(FLancamentoSaidaDAO, FLancamentoSaidaDAO->GetSessaoImp());
  SetListaSessaoDAO();
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
}

void TImportacaoSintegraMgr::SetListaSessaoDAO() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetListaSessaoDAO();
  // A failed run leaves no exit, machine, reading or row under them in the session tables (the
  // packets already sent included).
  std::vector<TDAOFactory*> w = {FLancamentoSaidaDAO, FMaquinaMRCDAO, FReducaoZDAO};
  for (size_t i = 0; i < w.size(); ++i)
    if (w[i])
      for (TDAOFactory* f : w[i]->GetAggregates())
        if (std::find(w.begin(), w.end(), f) == w.end()) w.push_back(f);
  for (TDAOFactory* d : w)
    if (d && d->GetHugeFileForTpIntegracao() && std::find(FListaSessao.begin(), FListaSessao.end(), d) == FListaSessao.end())
      FListaSessao.push_back(d);
}

// ---- The run ---------------------------------------------------------------------------------------

void TImportacaoSintegraMgr::Execute() {
  FRecusado = FCancelado = false;
  FNotasLidas = 0;
  FCodTer = FAltCodTer = 0;
  FCodTerExterior = 0;
  FNomeTerExterior.clear();
  FExteriorDaExecucao = false;
  FCarregou61 = false;
  FNotasGravadas.clear();
  FListaTotais.clear();
  FNotasDoPeriodo.clear();
  FCarregouNotasDoPeriodo = false;
  FProdutosCodigo.clear();
  FRastro.clear();
  FProdutos.clear();
  FProximoProduto = 0;
  FProdutosGuardados.clear();
  FLinhas54.clear();
  FLinhas53.clear();
  FProdutosLidosDaNota.clear();
  FNotaEmLeitura.clear();
  FProdutosPorNota.clear();
  FProdutosPorItem.clear();
  FCSTDoItem.clear();
  FProdutosPorCabecalho.clear();
  FNotasIndexadas = false;
  FUltima50DaNota.clear();
  FUltima50DaNotaTexto.clear();
  FIPINasLinhas50.clear();
  FIPINasLinhas50Texto.clear();
  FLinhas5153DaNota.clear();
  FLinhaLida.clear();
  FNotasAbertas.clear();
  FRCLanSai = FPacotesSaidasEnviados = 0;
  FListaRegistro50.clear();
  FRegistros50PorHash.clear();
  FRegistro50Indexado.clear();
  FRegistro50Marcado.clear();
  FListaRegistro50Texto.clear();
  FNotasRegistro50.clear();
  FNotasRegistro50Texto.clear();
  FNotasRegistro76.clear();
  // Both running numbers of the inventory start at 0 each run (keys and links of one run).
  FSeqLancInventario = FOrdVincProInv = FInventarioQtdZero = 0;
  FSetouProduto = FExisteReg74 = false;
  FlistaCodprod.clear();
  FProdutosRegistro75.clear();
  FCodigosProdutoRegistro.clear();
  // Register 60: session keys and orders from 0, the natures taken again from the options.
  FSeqRedZ = FSeqMaq = FCodNatRedZ = FCodNatSTRedZ = FCodNatISSRedZ = FCondPgto = 0;
  FSeqAliquotasICMS_RedZ = FSeqAliquotasISS_RedZ = FOrdemVarCFOP = FOrdemTot = FNumTotC425 = FCodNatVarCFOP = 0;
  FDescTot.clear();
  FCstIcms.clear();
  FLeitura60M = false;
  FCFOP = FOrdemC490 = FChaveAntVariasCFOPS = FLeiturasLidas = 0;
  FListaRegistro60M.clear();
  FDadosRegistro75.clear();
  FProdutosGravados60.clear();
  FBaseICMS = FVlrContab = FRedBCICMS = FAliqICMS = FVlrICMS = FIsentasICMS = FOutrasICMS = Currency();
  FImportacaoVazia = true;
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  if (PeriodoInvertido() || PeriodoArquivado()) {
    FRecusado = true;
    return;
  }
  // The notes' payment condition is read from its combo by every note: a host that did not hand it
  // in gets the reason, not notes of a condition nobody chose.
  if (!FComboCondPgto) {
    FRecusado = true;
    Aviso("A condição de pagamento das notas não foi informada: nada foi importado.");
    return;
  }
  LeArquivo();
  if (!ConfereEmpresa()) {
    FRecusado = true;
    return;
  }
  ConfereLinhas();
  if (FStatus) FStatus->setPrimaryStatusLabel("Preparando importação, aguarde...");
  FIndice = 0;
  FTipoRegistro = 0;
  try {
    // The exits go to their session while the file is read, those of transport and communication
    // documents too (with their complements, carried notes and service items, whose participants
    // the confirmation finds by their documents).
    FSaidasNaSessao = true;
    CriaDAONodosSintegra();
    IndexaTransportes();
    SetExisteReg74();
    // The products first, so that the notes' product lines and the inventory find them.
    SetDadosProduto();
    FIndicePri50 = 0;
    FPularReg50_53 = true;
    FCarregouProdutosAux = false;
    if (FStatus) {
      FStatus->setPrimaryStatusLabel("Extraindo dados do arquivo Sintegra, aguarde...");
      FStatus->setPrimaryMaxProgress(100);
    }
    const int n = static_cast<int>(FLinhas.size());
    int wTipoAnterior = -1;
    while (true) {
      if (FIndice >= n) {
        // A file that ends in registers 50 to 53 is read back from its first register 50.
        if (FIndicePri50 > 0) {
          FIndice = FIndicePri50;
          FIndicePri50 = 0;
          FPularReg50_53 = false;
          continue;
        }
        break;
      }
      if (Cancelado()) {
        FCancelado = true;
        break;
      }
      const std::string& l = FLinhas[static_cast<size_t>(FIndice)];
      FTipoRegistro = Tipo(l);
      if (FPularReg50_53) {
        if (FTipoRegistro >= 50 && FTipoRegistro <= 53) {
          if (FTipoRegistro == 50 && FIndicePri50 == 0) FIndicePri50 = FIndice;
          ++FIndice;
          continue;
        }
        if (FTipoRegistro > 53) FPularReg50_53 = false;
      }
      if (FTipoRegistro > 54 && !FCarregouProdutosAux && FIndicePri50 > 0) {
        FIndice = FIndicePri50;
        FIndicePri50 = 0;
        continue;
      }
      if ((FTipoRegistro == 51 || FTipoRegistro == 53) && static_cast<size_t>(FIndice) < FLinhaLida.size() &&
          FLinhaLida[static_cast<size_t>(FIndice)]) {
        // Read already, with the last register 50 line of its note.
        ++FIndice;
      } else if (FTipoRegistro > 11) {
        if (FStatus && FTipoRegistro != wTipoAnterior) {
          if (const char* wRotulo = RotuloRegistro(FTipoRegistro)) FStatus->setPrimaryStatusLabel(wRotulo);
        }
        wTipoAnterior = FTipoRegistro;
        const int wAntes = FIndice;
        SetDados(l);
        // A reader of a run of lines leaves the index on the line after it (or on the line it
        // sends the reading back to).
        if (FIndice == wAntes) ++FIndice;
      } else {
        ++FIndice;
      }
      if (FStatus) FStatus->setPrimaryStatusProgress(static_cast<int>(static_cast<long long>(FIndice) * 100 / (n + 1)));
    }
    if (!FCancelado) {
      if (FImportacaoItemLancamentoEntrada && !FLancamentoEntradaDAO->IsEmpty())
        FImportacaoItemLancamentoEntrada->SetVarAliquotaICMS();
      if (FImportacaoItemLancamentoSaida && !FLancamentoSaidaDAO->IsEmpty())
        FImportacaoItemLancamentoSaida->SetVarAliquotaICMS();
      {
        std::vector<std::string> wCodigos;
        wCodigos.reserve(FlistaCodprod.size());
        for (const auto& c : FlistaCodprod) wCodigos.push_back(c.second);
        SetTipoitem(wCodigos);
      }
      if (FReducaoZDAO) SetGTInicialMRC();
      // The last packet of exits goes to the session: the final steps and the review work there.
      CheckWrite();
      if (FGuardaProdutos) GuardaProdutosRestantes();
      LiberaLeitura();
    }
  } catch (const std::exception& e) {
    // Nothing of a failed run stays staged.
    DescartaSessao();
    FRecusado = true;
    Aviso("Erro ao extrair dados do arquivo do sintegra, o arquivo pode estar fora do leiaute ou informações "
          "inconsistentes!\n\n ^No registro: " +
          IntToStr(FTipoRegistro) + " na linha : " + IntToStr(FIndice + 1) + "\n\n ^Erro original " + e.what());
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
    Aviso(std::string("Erro ao concluir a importação do arquivo do sintegra: ") + e.what());
    return;
  }
  ChamaProcessoTreeView();
}

void TImportacaoSintegraMgr::SetDadosFinais() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetDadosFinais();
  if (!FLancamentoEntradaDAO || !FLancamentoSaidaDAO) return;
  // The participants the run registers are only those the database lacks (stored ones are found by
  // document), so none is left to take back here.
  if (FCodEmp > 0) {
    TParcelasAutomaticasImportacao p;
    p.CodEmp = FCodEmp;
    p.LeConfiguracaoEmpresa();
    p.EscritorEntradas = FImportacaoLancamentoEntrada;
    p.Entradas = FLancamentoEntradaDAO;
    p.EscritorSaidas = FImportacaoLancamentoSaida;
    // The exits are in their session (each packet sent with its product lines' data).
    CheckWriteLancamentoSaida(true);
    if (FLancamentoSaidaDAO->GetHugeFileForTpIntegracao())
      p.SaidasNaSessao = FLancamentoSaidaDAO;
    else
      p.SaidasEmMemoria = FLancamentoSaidaDAO;
    p.Status = FStatus;
    p.Gera();
  }
  if (GetCheckBoxChecked(FEditckLancamentoProduto)) {
    if (FImportacaoMovProEnt) FImportacaoMovProEnt->SetDadosCadastroProduto();
    if (FImportacaoMovProSai && !FLancamentoSaidaDAO->GetHugeFileForTpIntegracao())
      FImportacaoMovProSai->SetDadosCadastroProduto();
  }
  if (FImportacaoItemLancamentoSaida) FImportacaoItemLancamentoSaida->SetDadosFinaisImportacao(FCodEmp);
  if (FImportacaoItemLancamentoEntrada) FImportacaoItemLancamentoEntrada->SetDadosFinaisImportacao(FCodEmp);
  // The Simples Nacional bases of the session's exits and readings, for a company that opts for it.
  if (FCodEmp > 0 && EmpresaOptanteSimples()) {
    if (FStatus) FStatus->setPrimaryStatusLabel("Gerando bases do simples nacional...");
    CriaLancamentosSimplesNacional();
  }
  // The company's automatic cost-centre plan over the readings' per-CFOP lines of the session.
  TOKA_EMP_TREDZVARCFOPMGR* wCfop = FReducaoZDAO ? FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP() : nullptr;
  TOKA_EMP_TMOVCCREDZMGR* wCC = wCfop ? wCfop->GetOKA_EMP_TMOVCCPADRAO() : nullptr;
  if (wCC && FReducaoZDAO->GetSessaoImp() > 0 && FSeqRedZ > 0) {
    if (FStatus) FStatus->setPrimaryStatusLabel("Aplicando plano de CC automático...");
    // The readings' rows reach their session first.
    uImportacaoSintegraDBMgr_::EnviaArvoreSessao(FReducaoZDAO);
    wCC->AplicaPlanoCCAutoPeloBanco(TConexaoBanco::Atual(), FCodEmp, GetDataIni(), FReducaoZDAO->GetSessaoImp(), 0, 0, false,
                                    false, nullptr);
  }
}

bool TImportacaoSintegraMgr::EmpresaOptanteSimples() {
  std::unique_ptr<TEmpresasMGR> e(TEmpresasMGR::CreateMgr(nullptr));
  TTextoSQL q("select * from TEMPRESAS where BDCODEMP = ");
  q << FCodEmp;
  e->CommandText(q.Texto());
  e->First();
  return !e->IsEmpty() && TSimplesNacional_Util::IsOptanteSimplesNacional(e.get());
}

void TImportacaoSintegraMgr::CriaLancamentosSimplesNacional() {
  auto wAtualiza = [this](TAtualizacaoBasesSNPadraoMGR* prAtualizacao, int prSessao) {
    TAtualizacaoBasesSNPadraoMGR::ExecutaParaSessao(prAtualizacao, FCodEmp, GetDataIni(), GetDataFim(), prSessao,
                                                    FInconsistencias);
  };
  if (FLancamentoSaidaDAO && FLancamentoSaidaDAO->GetHugeFileForTpIntegracao() && FLancamentoSaidaDAO->GetSessaoImp() > 0)
    wAtualiza(TAtualizacaoBasesSNSaidaMGR::CreateMgr(this, true), FLancamentoSaidaDAO->GetSessaoImp());
  if (FReducaoZDAO && FReducaoZDAO->GetSessaoImp() > 0 && FSeqRedZ > 0) {
    uImportacaoSintegraDBMgr_::EnviaArvoreSessao(FReducaoZDAO);
    wAtualiza(TAtualizacaoBasesSNReducaoZMGR::CreateMgr(this, true), FReducaoZDAO->GetSessaoImp());
  }
}

// ---- Packets of exits ----------------------------------------------------------------------------

void TImportacaoSintegraMgr::CheckWriteLancamentoSaida(bool prForce) {
  if (!FLancamentoSaidaDAO || !FLancamentoSaidaDAO->GetHugeFileForTpIntegracao()) return;
  if (!prForce) {
    ++FRCLanSai;
    if (FRCLanSai < FLancamentoSaidaDAO->GetPacketRecords()) return;
    // A transport or communication document still waiting for its lines keeps the packet too.
    if (!FDocumentosAbertos.empty()) return;
    // A note still waiting for lines of the file keeps the packet (it would be found no more).
    for (const std::string& n : FNotasAbertas)
      if (n.rfind("SAI|", 0) == 0 && ChaveNotaRegistro50(n) > 0) return;
  }
  FRCLanSai = 0;
  EnviaSaidas();
}

void TImportacaoSintegraMgr::EnviaSaidas() {
  if (!TemPendentes(ArvoreSessao(FLancamentoSaidaDAO))) return;
  // The product lines of the packet take the data of their products while they are at hand.
  if (GetCheckBoxChecked(FEditckLancamentoProduto) && FImportacaoMovProSai) FImportacaoMovProSai->SetDadosCadastroProduto();
  // Rows the writers made since the last packet take the session too.
  TDAOFactory::SetSessaoImpDescendentes(FLancamentoSaidaDAO, FLancamentoSaidaDAO->GetSessaoImp());
  EnviaArvoreSessao(FLancamentoSaidaDAO);
  ++FPacotesSaidasEnviados;
  PontoInterrupcao("pacote de saídas");
}

void TImportacaoSintegraMgr::CheckWrite() { CheckWriteLancamentoSaida(true); }

void TImportacaoSintegraMgr::SetDados(const std::string& prLinha) {
  switch (FTipoRegistro) {
    case 50: {
      Rastro("50");
      if (!FNotasIndexadas) IndexaNotas();
      const std::string wNota = ChaveNotaLinha(prLinha, 50);
      // A new note of exits: the packet may go when no note read so far waits for more lines.
      if (FNotasAbertas.insert(wNota).second && wNota.rfind("SAI|", 0) == 0 && FNotasAbertas.size() == 1)
        CheckWriteLancamentoSaida(false);
      FNotaEmLeitura = wNota;
      SetRegistro50(prLinha);
      if (Ultima50DaNota(wNota) <= FIndice) {
        CompletaNota(wNota);
        if (++FNotasCompletas * 2 > FUltima50DaNota.size()) SoltaNotasCompletas();
      }
      break;
    }
    case 54:
      SetRegistro54();
      break;
    case 51:
      Rastro("51");
      SetRegistro51(prLinha);
      break;
    case 53:
      Rastro("53");
      SetRegistro53(prLinha);
      break;
    case 60:
      SetRegistro60();
      break;
    case 61:
      SetRegistro61(prLinha);
      break;
    case 70:
      SetRegistro70(prLinha);
      break;
    case 71:
      SetRegistro71(prLinha);
      break;
    case 76:
      SetRegistro76(prLinha);
      break;
    case 77:
      SetRegistro77(prLinha);
      break;
    case 74:
      SetRegistro74(prLinha);
      break;
    default:
      break;
  }
}

// ---- Notes of register 50 ---------------------------------------------------------------------------

bool TImportacaoSintegraMgr::GetLancarNF(int prIndOper, int prSitNF, TDateTime prDataEmissao) const {
  const bool wPeriodo = (prDataEmissao.Value >= FDataIni.Value && prDataEmissao.Value <= FDataFim.Value) ||
                        (prSitNF == 2 && prDataEmissao.Value == 0);
  if (!wPeriodo) return false;
  if (prIndOper == 0) return GetCheckBoxChecked(FEditckEntrada);
  if (prIndOper == 1) return GetCheckBoxChecked(FEditckSaida);
  return true;
}

std::string TImportacaoSintegraMgr::EspecieModelo(const std::string& prModelo) {
  return FVinculoModEsp ? FVinculoModEsp->GetEspecieModelo(prModelo) : std::string();
}

// The participant's document of a note: a CPF written with three leading zeros is the CPF.
std::string TImportacaoSintegraMgr::SetCNPJ_CPF(const std::string& prCNPJ_CPF) {
  const std::string t = Trim(prCNPJ_CPF);
  if (t.rfind("000", 0) != 0) return t;
  if (!TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(t) || TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(t.substr(3)))
    return t.substr(3);
  return t;
}

int TImportacaoSintegraMgr::ParticipanteExterior(bool& prDaExecucao) {
  if (FCodTerExterior > 0) {
    prDaExecucao = FExteriorDaExecucao;
    return FCodTerExterior;
  }
  TTextoSQL q(
      "SELECT FIRST 1 T.BDCODTER, TRIM(T.BDNOMETER) FROM TTERCEIRO T LEFT JOIN TCIDADE C ON C.BDCODCID = T.BDCODCID "
      "JOIN TUF U ON U.BDCODUF = COALESCE(C.BDCODUF, T.BDCODUF) WHERE COALESCE(TRIM(T.BDCGCTER), '') = '' "
      "AND U.BDSIGLAUF = 'EX' ORDER BY T.BDCODTER");
  const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  FExteriorDaExecucao = false;
  if (!l.empty() && !l[0][0].IsNull()) {
    FCodTerExterior = static_cast<int>(l[0][0].AsInt64());
    FNomeTerExterior = l[0][1].IsNull() ? std::string() : l[0][1].AsString();
  } else if (GetCheckBoxChecked(FEditckParticipantes) && FParticipanteDAO) {
    TImportacaoCadTerceiros t(nullptr);
    t.FDAOTerceiro = FParticipanteDAO;
    t.FDAOTerceiro_Ref = FRefParticipanteDAO;
    t.InicializaVariaveis();
    t.SetRefEmp(YearOf(GetDataIni()) * 100 + MonthOf(GetDataIni()));
    FNomeTerExterior = "Participante do exterior";
    t.SetNome(FNomeTerExterior);
    t.SetApelido("Exterior");
    t.SetSiglaUF("EX");
    t.SetCodTipo(cOrigemSintegra);
    FCodTerExterior = t.SetRegistro();
    FExteriorDaExecucao = FCodTerExterior > 0;
  }
  prDaExecucao = FExteriorDaExecucao;
  return FCodTerExterior;
}

void TImportacaoSintegraMgr::AddTerceiro(const std::string& prCNPJ, const std::string& prIE, const std::string& prSiglaUF) {
  const std::string wCNPJ = Trim(prCNPJ);
  if (wCNPJ.empty() || TiraTodosSinais(wCNPJ).find_first_not_of('0') == std::string::npos || !FImportacaoLancamentoEntrada)
    return;
  TImportacaoLancamentoEntrada* w = FImportacaoLancamentoEntrada;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetCodTerLay(0);
  w->SetAltCodTerLay(0);
  w->SetCNPJTerLay(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(TiraTodosSinais(SetCNPJ_CPF(wCNPJ))));
  w->SetIETERLay(Trim(prIE));
  w->SetUFTerLay(UpperCase(Trim(prSiglaUF)));
  w->SetDataEmissaoLay(GetDataIni());
  w->SetCodTipoLay(cOrigemSintegra);
  int wAlt = 0;
  const int wCod = w->ResolveParticipante(wAlt);
  if (wCod <= 0) return;
  FCodTer = wCod;
  FAltCodTer = wAlt;
}

namespace uImportacaoSintegraDBMgr_ {

// The key of a stored note as NotaGravada compares it.
std::string ChaveNotaGravada(bool prEntrada, int prModelo, const std::string& prSerie, const std::string& prNumero,
                             TDateTime prData, const std::string& prDocumento) {
  return std::string(prEntrada ? "E|" : "S|") + IntToStr(prModelo) + "|" + prSerie + "|" + prNumero + "|" +
         IntToStr(static_cast<int>(std::floor(prData.Value))) + "|" + prDocumento;
}

}  // namespace uImportacaoSintegraDBMgr_

// The company's notes of both directions dated inside the period, once a run: one statement in place
// of one a note.
void TImportacaoSintegraMgr::CarregaNotasDoPeriodo() {
  FCarregouNotasDoPeriodo = true;
  FNotasDoPeriodo.clear();
  for (const bool wEntrada : {true, false}) {
    // An entry's line carries its entry date (the issue date only when entered late): an entry is
    // found by either date.
    TTextoSQL q("SELECT L.BDMODELO, COALESCE(TRIM(L.BDSERIE), ''), L.BDNUMDOCINI, L.BDDATAEMISSAO, "
                "COALESCE(TRIM(T.BDCGCTER), ''), ");
    if (wEntrada) q << "L.BDDATAENTRADAENT FROM OKA_EMP_TMOVENT";
    else q << "L.BDDATAEMISSAO FROM OKA_EMP_TMOVSAI";
    q << " L JOIN TTERCEIRO T ON T.BDCODTER = L.BDCODTER WHERE L.BDCODEMP = " << FCodEmp
      << " AND (L.BDDATAEMISSAO BETWEEN ";
    q.Data(FDataIni);
    q << " AND ";
    q.Data(FDataFim);
    if (wEntrada) {
      q << " OR L.BDDATAENTRADAENT BETWEEN ";
      q.Data(FDataIni);
      q << " AND ";
      q.Data(FDataFim);
    }
    q << ")";
    for (const auto& r : TConexaoBanco::Atual().ConsultaSQL(q.Texto())) {
      if (r[0].IsNull() || r[2].IsNull() || r[4].IsNull()) continue;
      for (int c : {3, 5})
        if (!r[c].IsNull())
          FNotasDoPeriodo.insert(uImportacaoSintegraDBMgr_::ChaveNotaGravada(wEntrada, static_cast<int>(r[0].AsInt64()),
                                                                             r[1].AsStringDef(), r[2].AsString(),
                                                                             r[c].AsDateTime(), r[4].AsString()));
    }
  }
}

// The note is stored already for the company (an earlier run of this file): it is not staged again.
bool TImportacaoSintegraMgr::NotaGravada(const TNota& prNota, bool prEntrada) {
  // A party abroad comes without a document: it is found among the participants without one.
  const std::string wDigitos = TiraTodosSinais(SetCNPJ_CPF(prNota.FCNPJ));
  const std::string wDoc = wDigitos.find_first_not_of('0') == std::string::npos
                               ? std::string()
                               : TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDigitos);
  const int wModelo = TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(prNota.FModelo);
  const std::string wSerie = prNota.FSerie == "#" ? std::string() : prNota.FSerie;
  bool wGravada = false;
  if (prNota.FDataEmissao.Value >= std::floor(FDataIni.Value) && prNota.FDataEmissao.Value < std::floor(FDataFim.Value) + 1) {
    if (!FCarregouNotasDoPeriodo) CarregaNotasDoPeriodo();
    wGravada = FNotasDoPeriodo.count(uImportacaoSintegraDBMgr_::ChaveNotaGravada(prEntrada, wModelo, wSerie,
                                                                               IntToStr(prNota.FNrDocIni),
                                                                               prNota.FDataEmissao, wDoc)) > 0;
  } else {
    TTextoSQL q("SELECT FIRST 1 L.BDCHAVE FROM ");
    if (prEntrada) q << "OKA_EMP_TMOVENT";
    else q << "OKA_EMP_TMOVSAI";
    q << " L JOIN TTERCEIRO T ON T.BDCODTER = L.BDCODTER WHERE L.BDCODEMP = " << FCodEmp << " AND L.BDMODELO = " << wModelo
      << " AND COALESCE(TRIM(L.BDSERIE), '') = ";
    q.Literal(wSerie);
    q << " AND L.BDNUMDOCINI = ";
    q.Literal(IntToStr(prNota.FNrDocIni));
    // The date outside the exits' index by company and date: the number's index finds the note.
    q << " AND (L.BDDATAEMISSAO + 0 = ";
    q.Data(prNota.FDataEmissao);
    if (prEntrada) {
      q << " OR L.BDDATAENTRADAENT = ";
      q.Data(prNota.FDataEmissao);
    }
    q << ") AND COALESCE(TRIM(T.BDCGCTER), '') = ";
    q.Literal(wDoc);
    wGravada = !TConexaoBanco::Atual().ValorSQL(q.Texto()).IsNull();
  }
  if (!wGravada) return false;
  const std::string wChave = std::string(prEntrada ? "E|" : "S|") + prNota.FModelo + "|" + prNota.FSerie + "|" +
                             IntToStr(prNota.FNrDocIni) + "|" + prNota.FDtEmissao + "|" + wDoc;
  // The finding carries the note's key with its direction: an entry and an exit of the same model,
  // series, number, date and participant read the same message, yet are two documents stored.
  if (FNotasGravadas.insert(wChave).second)
    FInconsistencias->Add_Atencao("Documento modelo " + prNota.FModelo +
                                      (prNota.FSerie.empty() || prNota.FSerie == "#" ? std::string() : ", série " + prNota.FSerie) +
                                      ", número " + IntToStr(prNota.FNrDocIni) + ", de " + prNota.FDtEmissao +
                                      ", não importado: o mesmo já está lançado na empresa.",
                                  false, wChave);
  return true;
}

int TImportacaoSintegraMgr::SetDadosLancamento(const TNota& r, bool prEntrada) {
  const int wSit = GetSituacaoNota(r.FSituacao);
  if (!GetLancarNF(prEntrada ? 0 : 1, wSit, r.FDataEmissao)) return 0;
  TImportacaoLancamentoEntSai* w = prEntrada ? static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoEntrada)
                                             : static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoSaida);
  TDAOFactory* wDAO = prEntrada ? static_cast<TDAOFactory*>(FLancamentoEntradaDAO) : FLancamentoSaidaDAO;
  // An exit staged in its session names its participant by document, the registered one once the
  // review is confirmed: the participant is made known here as a header held in memory would.
  if (!prEntrada && FLancamentoSaidaDAO->GetHugeFileForTpIntegracao()) {
    auto wDado = [](const std::string& v) { return v == "#" ? std::string() : v; };
    AddTerceiro(wDado(r.FCNPJ), wDado(r.FIETer), wDado(r.FUFTer));
  }
  w->InicializaVariaveis();
  // The layout carries no access key: a note without one is no fault of the file.
  w->SetConfereChaveNFe(false);
  w->SetCodEmpLay(FCodEmp);
  w->SetCodTerLay(0);
  w->SetAltCodTerLay(0);
  w->SetUFTerLay(r.FUFTer);
  const std::string wDoc = Trim(SetCNPJ_CPF(r.FCNPJ));
  if (!wDoc.empty() && wDoc.find_first_not_of('0') != std::string::npos) {
    w->SetCNPJTerLay(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(TiraTodosSinais(wDoc)));
  } else if (UpperCase(Trim(r.FUFTer)) == "EX") {
    // A party abroad has no document in the file (zeros): the participant abroad of the registry.
    bool wDaExecucao = false;
    if (const int wCod = ParticipanteExterior(wDaExecucao); wCod > 0) {
      w->SetCodTerLay(wCod);
      w->SetAltCodTerLay(wDaExecucao ? 1 : 0);
      // A staged exit takes its participant at the confirmation: one abroad by its name.
      if (!prEntrada && FSaidasNaSessao && !FNomeTerExterior.empty()) w->SetNomeTerLay(FNomeTerExterior);
    }
  }
  w->SetIETERLay(r.FIETer);
  w->SetCondPgtoLay(r.FCONDPGTO);
  w->SetDataEmissaoLay(r.FDataEmissao);
  if (prEntrada)
    FImportacaoLancamentoEntrada->SetDataEntradaEntLay(r.FDataEmissao);
  else
    FImportacaoLancamentoSaida->SetDataSaidaLay(r.FDataEmissao);
  // The month of the books the note belongs to (its entry or exit date, the issue date here):
  // without it the note is left out of every month's listing, the export's included.
  w->SetRefLanLay(YearOf(r.FDataEmissao) * 100 + MonthOf(r.FDataEmissao));
  w->SetModeloLay(r.FModelo);
  w->SetSerieLay(r.FSerie);
  w->SetEspecieLay(EspecieModelo(r.FModelo));
  w->SetNumDocIniLay(Variant(r.FNrDocIni));
  w->SetNumDocFimLay(Variant(r.FNrDocFim));
  if (r.FChaveNFe != "#" && !r.FChaveNFe.empty()) w->SetChaveNFeLay(r.FChaveNFe);
  const std::string wEmit = UpperCase(Trim(r.FEmitente == "#" ? std::string() : r.FEmitente));
  if (!wEmit.empty()) {
    if (!prEntrada && (wEmit == "1" || wEmit == "2"))
      w->SetEmitenteLay(wEmit == "1" ? 0 : 1);
    else if (prEntrada || wEmit.find_first_not_of("0123456789") != std::string::npos)
      w->SetEmitenteLay(wEmit == "P" ? 0 : 1);
  }
  if (wSit >= 0) w->SetCodSitNFLay(wSit);
  // Freight mode of a transport document, on entries and exits alike: CIF 0, FOB 1 (0, other, is
  // not given). The exit's is the one its register 70 is written with again.
  if (r.FCIF_FOB > 0) {
    if (prEntrada) FImportacaoLancamentoEntrada->SetCIFFOBLay(r.FCIF_FOB - 1);
    else FImportacaoLancamentoSaida->SetCIFFOBLay(r.FCIF_FOB - 1);
  }
  w->SetCodTipoLay(cOrigemSintegra);
  w->SetRegistro(false, false);
  if (auto* l = dynamic_cast<TLancamentoPadraoMGR*>(wDAO)) l->SetExisteLancamento(false);
  return wDAO->FieldByName("BDCHAVE").AsInteger();
}

bool TImportacaoSintegraMgr::Registro50Importado(const std::string& prLinha) const {
  if (FListaRegistro50Texto.count(prLinha)) return true;
  const size_t wHash = std::hash<std::string>()(prLinha);
  const auto wMesma = [&](int i) { return FLinhas[static_cast<size_t>(i)] == prLinha; };
  // The lines the notes' index holds, by their hash, marked once imported.
  for (auto it = std::lower_bound(FRegistros50PorHash.begin(), FRegistros50PorHash.end(), std::make_pair(wHash, 0u));
       it != FRegistros50PorHash.end() && it->first == wHash; ++it)
    if (FRegistro50Marcado[it->second] && wMesma(static_cast<int>(it->second))) return true;
  const auto [wIni, wFim] = FListaRegistro50.equal_range(wHash);
  return std::any_of(wIni, wFim, [&](const auto& i) { return wMesma(i.second); });
}

void TImportacaoSintegraMgr::MarcaRegistro50(const std::string& prLinha) {
  // The line the run stands on is found again in the file; another is kept as its text.
  if (FIndice >= 0 && FLinhas[static_cast<size_t>(FIndice)] == prLinha) {
    const size_t i = static_cast<size_t>(FIndice);
    if (i < FRegistro50Indexado.size() && FRegistro50Indexado[i])
      FRegistro50Marcado[i] = true;
    else
      FListaRegistro50.emplace(std::hash<std::string>()(prLinha), FIndice);
  } else
    FListaRegistro50Texto.insert(prLinha);
}

void TImportacaoSintegraMgr::SetRegistro50(const std::string& prLinha) {
  if (Registro50Importado(prLinha)) return;
  const std::string wCFOP = GetCampoTXT(prLinha, 52, 55);
  const bool wEntrada = !Saida(wCFOP);
  if (!GetCheckBoxChecked(wEntrada ? FEditckEntrada : FEditckSaida)) return;
  TNota r;
  r.FCNPJ = GetCampoTXT(prLinha, 3, 16);
  r.FIETer = GetCampoTXT(prLinha, 17, 30);
  r.FDataEmissao = Data(prLinha, 31, 38);
  r.FDtEmissao = FormatDateTime("dd/mm/yyyy", r.FDataEmissao);
  r.FUF = GetCampoTXT(prLinha, 39, 40);
  r.FUFTer = UpperCase(r.FUF);
  r.FModelo = prLinha.size() >= 42 ? prLinha.substr(40, 2) : GetCampoTXT(prLinha, 41, 42);
  r.FSerie = GetCampoTXT(prLinha, 43, 45);
  r.FNrDocIni = r.FNrDocFim = Inteiro(GetCampoTXT(prLinha, 46, 51));
  r.FEmitente = UpperCase(GetCampoTXT(prLinha, 56, 56));
  r.FSituacao = UpperCase(GetCampoTXT(prLinha, 126, 126));
  const std::string wChave = GetCampoTXT(prLinha, 127, 170);
  r.FChaveNFe = wChave.empty() ? std::string() : TChaveNFE::GetMask(wChave);
  r.FCONDPGTO = std::max(0, FComboCondPgto->ItemIndex());
  r.FCIF_FOB = 0;
  if (!GetLancarNF(wEntrada ? 0 : 1, GetSituacaoNota(r.FSituacao), r.FDataEmissao)) {
    // A note outside the period still makes its participant known.
    AddTerceiro(r.FCNPJ, r.FIETer, r.FUF);
    return;
  }
  const int wChaveLan = SetCabecalhoNota(r, wEntrada, GetCampoTXT(prLinha, 31, 38));
  if (wChaveLan <= 0) return;
  SetItensRegistro50(prLinha, wChaveLan, wEntrada);
}

int TImportacaoSintegraMgr::SetCabecalhoNota(const TNota& r, bool prEntrada, const std::string& prData) {
  if (NotaGravada(r, prEntrada)) return 0;
  TDAOFactory* wDAO = prEntrada ? static_cast<TDAOFactory*>(FLancamentoEntradaDAO) : FLancamentoSaidaDAO;
  const int wAntes = wDAO->RecordCount();
  const int wChaveLan = SetDadosLancamento(r, prEntrada);
  if (wChaveLan <= 0) return 0;
  if (wDAO->RecordCount() > wAntes) ++FNotasLidas;
  AnotaNotaRegistro50(ChaveNota(prEntrada, prData, r.FSerie, r.FNrDocIni, r.FCNPJ), wChaveLan,
                      TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(r.FModelo));
  return wChaveLan;
}

void TImportacaoSintegraMgr::SetItensRegistro50(const std::string& prLinha, int prChave, bool prEntrada) {
  MarcaRegistro50(prLinha);
  const int wNat = Natureza(GetCampoTXT(prLinha, 52, 55));
  const std::string wModelo = prLinha.size() >= 42 ? prLinha.substr(40, 2) : GetCampoTXT(prLinha, 41, 42);
  const int wNum = Inteiro(GetCampoTXT(prLinha, 46, 51));
  const std::string wDoc = GetCampoTXT(prLinha, 3, 16);
  const std::string wSerie = GetCampoTXT(prLinha, 43, 45);
  Currency wTotal = Valor(prLinha, 57, 69), wBase = Valor(prLinha, 70, 82),
           wICMS = Valor(prLinha, 83, 95), wIsentas = Valor(prLinha, 96, 108),
           wOutras = Valor(prLinha, 109, 121), wAliq = Valor(prLinha, 122, 125);
  const TDateTime wEmissao = Data(prLinha, 31, 38);
  if (UpperCase(GetCampoTXT(prLinha, 126, 126)) == "S") wTotal = wBase = wICMS = wAliq = Currency();
  const int wCodModelo = TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(wModelo);
  // The product rows of this note and CFOP; none when the product lines are not imported, so that
  // the item then takes the action plans itself.
  const std::string wChaveProdutos = ChaveProdutoNota(prEntrada ? 0 : 1, wCodModelo, wSerie, wNum, wDoc, wNat);
  const std::vector<int>* wDaNota = GetCheckBoxChecked(FEditckLancamentoProduto) ? ProdutosDaNota(wChaveProdutos) : nullptr;
  const bool wTemProdutos = wDaNota != nullptr;
  // What the note's register 54 lines of this CFOP and rate give the item: their ICMS situation
  // (with its origin, "090" when they differ or there are none), their discount, the ST rate of a
  // line with an ST base. The taxes the layout does not carry are 0, as the note's other roads
  // store them.
  std::string wCST;
  bool wUmCST = true;
  Currency wDesconto, wAliqST, wIPI, wIPINota;
  if (const std::vector<int>* wLinhas = ProdutosDaNota(wChaveProdutos)) {
    const bool wDaAliquota = std::any_of(wLinhas->begin(), wLinhas->end(), [&](int i) { return Produto(i)->AliqICMS == wAliq; });
    for (int i : *wLinhas) {
      const TProdutoSintegra& p = *Produto(i);
      wIPINota = wIPINota + p.VlrIPI;
      if (wDaAliquota && !(p.AliqICMS == wAliq)) continue;
      wDesconto = wDesconto + p.Desc;
      wIPI = wIPI + p.VlrIPI;
      if (p.BCST.Raw() > 0) wAliqST = p.AliqST;
      if (wCST.empty()) wCST = p.CST;
      else if (p.CST != wCST) wUmCST = false;
    }
  }
  if (!wUmCST || wCST.size() != 3) wCST = "090";
  // A company outside the IPI: the note's IPI its lines give is a tax it does not credit (other
  // taxes, below). What its register 50 lines of the CFOP hold beyond their amounts takes it first;
  // the rest of it is in their other amounts, where this program's export writes it with the rate
  // 0, and leaves them, so that the item does not hold it twice.
  if (FForaDoIPI && UpperCase(GetCampoTXT(prLinha, 126, 126)) != "S")
    if (TIPINasLinhas50* f = IPINasLinhas50(prEntrada ? 0 : 1, wCodModelo, wSerie, wNum, wDoc, wNat)) {
      TIPINasLinhas50& r = *f;
      if (!r.Lido) {
        r.Lido = true;
        if (wIPINota > r.Folga) r.NasOutras = wIPINota - r.Folga;
      }
      const Currency wTira = std::min(wOutras, r.NasOutras);
      if (wTira.Raw() > 0) {
        wOutras = wOutras - wTira;
        r.NasOutras = r.NasOutras - wTira;
      }
      --r.Linhas;
    }

  TImportacaoItemLancamentoEntSai* w = prEntrada ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada)
                                                 : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida);
  TDAOFactory* wItens = prEntrada ? static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO) : FLancamentoItemSaidaDAO;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(prChave);
  w->SetCodNatLay(wNat);
  w->SetAliqICMSLay(wAliq);
  w->SetVlrICMSLay(wICMS);
  w->SetBaseICMSLay(wBase);
  w->SetVlrContabLay(wTotal);
  w->SetIsentasICMSLay(wIsentas);
  w->SetOutrasICMSLay(wOutras);
  w->SetDataEmissaoLay(wEmissao);
  w->SetNumDocIniLay(wNum);
  if (!prEntrada) w->SetNumDocFimLay(wNum);
  w->SetSerieLay(wSerie);
  w->SetModeloLay(wModelo);
  w->SetEspecieLay(EspecieModelo(wModelo));
  w->SetCNPJLay(wDoc);
  w->SetBaseImcsOriginal(wBase);
  w->SetCSTICMSLay(wCST);
  w->SetDescontoLay(wDesconto);
  w->SetAliqSTLay(wAliqST);
  // A company outside the IPI has no register 51: the item's IPI is that of its lines, already in
  // its total (a tax it does not credit, as the note's XML gives it).
  if (FForaDoIPI && wIPI.Raw() > 0) w->SetVlrIPILay(wIPI);
  // The item takes the action plans only without product rows: the product lines take them.
  w->SetRegistro(!wTemProdutos, true, false, false);
  const int wOrdem = wItens->FieldByName("BDORDEM").AsInteger();
  // The amounts the writer left empty are 0 (registers 51 and 53 add theirs to them).
  {
    bool wEditou = false;
    for (const char* c : {"BDBASEST", "BDVLRST", "BDBASEIPI", "BDVLRIPI", "BDOUTROSIMP", "BDVLRPIS", "BDVLRCOFINS", "BDVLRFCP"}) {
      TField* f = wItens->FindField(c);
      if (!f || !f->IsNull()) continue;
      if (!wEditou) wItens->Edit();
      wEditou = true;
      f->SetAsCurrency(Currency());
    }
    if (wEditou) wItens->Post();
  }
  FCSTDoItem[ChaveProdutoItem(prEntrada ? 0 : 1, prChave, wOrdem)] = wCST;
  if (!wTemProdutos) return;
  std::vector<int>& wDoItem = FProdutosPorItem[ChaveProdutoItem(prEntrada ? 0 : 1, prChave, wOrdem)];
  for (int i : *wDaNota) {
    TProdutoSintegra& p = *Produto(i);
    // Another line of the note and CFOP (another rate) finds the rows linked to the same item.
    // Its value counts once in the item's DAPI totals, as the item counts the lines' amounts once.
    if (p.Chave != prChave || p.Ordem != wOrdem) {
      p.Chave = prChave;
      p.Ordem = wOrdem;
      wDoItem.push_back(i);
      FProdutosPorCabecalho[IntToStr(prEntrada ? 0 : 1) + "|" + IntToStr(prChave)].push_back(i);
      SetListaTotaisDapi(prEntrada ? 0 : 1, prChave, wOrdem, p.Vlr, wBase);
    }
  }
}

void TImportacaoSintegraMgr::SetDapiProduto(const TProdutoSintegra& p, TImportacaoMovProPadrao* w, TDAOFactory* prItens,
                                            std::string& prItemAnterior) {
  const bool wEntrada = p.Movimento == 0;
  TDAOFactory* wCab = wEntrada ? static_cast<TDAOFactory*>(FLancamentoEntradaDAO) : FLancamentoSaidaDAO;
  if (!wCab->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(p.Chave)})) return;
  TImportacaoItemLancamentoEntSai* S = wEntrada ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada)
                                                : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida);
  const bool wItem = prItens->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(p.Chave), Variant(p.Ordem)});
  auto V = [&](const char* c) { return wItem ? TDAOFactory::CampoMoeda(prItens, c) : Currency(); };
  // The item writer describes this row's item to the product line's DAPI step.
  S->SetVlrSTLay(V("BDVLRST"));
  S->SetVlrIPILay(V("BDVLRIPI"));
  S->SetOutrosImpLay(V("BDOUTROSIMP"));
  S->SetBaseICMSLay(V("BDBASEICMS"));
  Currency wSoma = V("BDVLRST") + V("BDVLRIPI") + V("BDOUTROSIMP");
  if (auto* E = dynamic_cast<TImportacaoItemLancamentoEntrada*>(S)) {
    E->SetICMSRetEntLay(V("BDICMSRETENT"));
    E->SetValNTribSTLay(V("BDVALNTRIBST"));
    wSoma = wSoma + V("BDICMSRETENT") + V("BDVALNTRIBST");
  }
  const bool wProdutos = GetLancaDapiProdutos(p.Movimento, p.Chave, p.Ordem, wSoma, V("BDVLRCONTAB"));
  w->SetImportaDapiProdutosSintegra(wProdutos);
  const std::string wItemAtual = ChaveProdutoItem(p.Movimento, p.Chave, p.Ordem);
  if (wItemAtual == prItemAnterior) return;
  // The first product line of the item: the rows the item wrote give way to those of its lines.
  prItemAnterior = wItemAtual;
  if (!S->GetImportacaoIsentasOutrasDapi()) S->CriaDAOIsentasOutrasDapi();
  if (TImportacaoIsentasOutrasDapiPadrao* D = S->GetImportacaoIsentasOutrasDapi()) {
    D->SetCodEmpLay(FCodEmp);
    D->SetChaveLay(p.Chave);
    D->SetOrdemLay(p.Ordem);
    if (wProdutos) D->SetLimpaDadosDapiChaveAtual();
  }
  w->SetImportouDapiValoresNF(false);
}

void TImportacaoSintegraMgr::SetListaTotaisDapi(int prMov, int prChave, int prOrdem, Currency prVlrItem,
                                                Currency prBaseICMS) {
  const auto [it, wNovo] =
      FListaTotais.try_emplace(ChaveProdutoItem(prMov, prChave, prOrdem), TTotaisNotaDapi{prVlrItem, prBaseICMS});
  if (!wNovo) it->second.FvalorContabil = RoundCurrency(it->second.FvalorContabil + prVlrItem, 4);
}

bool TImportacaoSintegraMgr::GetLancaDapiProdutos(int prMov, int prChave, int prOrdem, Currency prVlrSomarVlrCont,
                                                  Currency prVlrComparar) const {
  const auto it = FListaTotais.find(ChaveProdutoItem(prMov, prChave, prOrdem));
  return it != FListaTotais.end() && prVlrComparar == it->second.FvalorContabil + prVlrSomarVlrCont;
}

// ---- IPI and substitution of the notes (registers 51 and 53) ---------------------------------------

std::string TImportacaoSintegraMgr::ChaveNota(bool prEntrada, const std::string& prData, const std::string& prSerie,
                                              int prNumero, const std::string& prDocumento) {
  return std::string(prEntrada ? "ENT|" : "SAI|") + Trim(prData) + "|" + Trim(prSerie) + "|" + IntToStr(prNumero) + "|" +
         TiraTodosSinais(SetCNPJ_CPF(prDocumento));
}

bool TImportacaoSintegraMgr::CompactaChaveNota(const std::string& prChaveNota, TChaveNotaCompacta& prCompacta) {
  prCompacta = TChaveNotaCompacta();
  // Direction|date|series|number|document, as ChaveNota writes it.
  std::string_view wCampos[5];
  size_t wInicio = 0;
  for (int i = 0; i < 5; ++i) {
    const size_t wFim = i < 4 ? prChaveNota.find('|', wInicio) : prChaveNota.size();
    if (wFim == std::string::npos) return false;
    wCampos[i] = std::string_view(prChaveNota).substr(wInicio, wFim - wInicio);
    wInicio = wFim + 1;
  }
  if (wCampos[4].find('|') != std::string_view::npos) return false;
  if (wCampos[0] == "ENT") prCompacta.Entrada = 1;
  else if (wCampos[0] != "SAI") return false;
  // Digits as a number, their count beside it (leading zeros are part of the text).
  auto wDigitos = [](std::string_view prTexto, size_t prMaximo, auto& prValor, uint8_t& prTamanho) {
    if (prTexto.size() > prMaximo) return false;
    uint64_t v = 0;
    for (char c : prTexto) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    prValor = static_cast<std::decay_t<decltype(prValor)>>(v);
    prTamanho = static_cast<uint8_t>(prTexto.size());
    return true;
  };
  if (!wDigitos(wCampos[1], 9, prCompacta.Data, prCompacta.TamData) ||
      !wDigitos(wCampos[4], 19, prCompacta.Documento, prCompacta.TamDocumento))
    return false;
  if (wCampos[2].size() > sizeof prCompacta.Serie) return false;
  std::copy(wCampos[2].begin(), wCampos[2].end(), prCompacta.Serie);
  prCompacta.TamSerie = static_cast<uint8_t>(wCampos[2].size());
  // The number as IntToStr writes it: only a text it gives back the same packs.
  const std::string wNumero(wCampos[3]);
  if (wNumero.empty() || wNumero.size() > 11) return false;
  long long n = 0;
  try {
    n = std::stoll(wNumero);
  } catch (const std::exception&) {
    return false;
  }
  if (n < INT32_MIN || n > INT32_MAX || std::to_string(n) != wNumero) return false;
  prCompacta.Numero = static_cast<int32_t>(n);
  return true;
}

bool TImportacaoSintegraMgr::TMenorChaveNota::operator()(const TChaveNotaCompacta& a,
                                                         const TChaveNotaCompacta& b) const noexcept {
  return std::tie(a.Documento, a.Data, a.Numero, a.TamDocumento, a.TamData, a.TamSerie, a.Entrada) <
             std::tie(b.Documento, b.Data, b.Numero, b.TamDocumento, b.TamData, b.TamSerie, b.Entrada) ||
         (std::tie(a.Documento, a.Data, a.Numero, a.TamDocumento, a.TamData, a.TamSerie, a.Entrada) ==
              std::tie(b.Documento, b.Data, b.Numero, b.TamDocumento, b.TamData, b.TamSerie, b.Entrada) &&
          std::memcmp(a.Serie, b.Serie, sizeof a.Serie) < 0);
}

size_t TImportacaoSintegraMgr::THashChaveNota::operator()(const TChaveNotaCompacta& k) const noexcept {
  auto wMistura = [](uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
  };
  uint32_t wSerie = 0;
  for (size_t i = 0; i < sizeof k.Serie; ++i) wSerie = (wSerie << 8) | static_cast<unsigned char>(k.Serie[i]);
  uint64_t h = wMistura(k.Documento ^ (static_cast<uint64_t>(k.TamDocumento) << 59));
  h = wMistura(h ^ ((static_cast<uint64_t>(k.Data) << 32) | static_cast<uint32_t>(k.Numero)));
  h = wMistura(h ^ ((static_cast<uint64_t>(wSerie) << 32) | (static_cast<uint64_t>(k.TamData) << 16) |
                    (static_cast<uint64_t>(k.TamSerie) << 8) | k.Entrada));
  return static_cast<size_t>(h);
}

void TImportacaoSintegraMgr::AnotaNotaRegistro50(const std::string& prChaveNota, int prChave, int prModelo) {
  TChaveNotaCompacta c;
  if (CompactaChaveNota(prChaveNota, c))
    FNotasRegistro50.emplace(c, std::make_pair(prChave, prModelo));
  else
    FNotasRegistro50Texto.emplace(prChaveNota, std::make_pair(prChave, prModelo));
}

int TImportacaoSintegraMgr::ChaveNotaRegistro50(const std::string& prChaveNota, int prModelo) const {
  const std::pair<int, int>* p = nullptr;
  TChaveNotaCompacta c;
  if (CompactaChaveNota(prChaveNota, c)) {
    const auto it = FNotasRegistro50.find(c);
    if (it != FNotasRegistro50.end()) p = &it->second;
  } else {
    const auto it = FNotasRegistro50Texto.find(prChaveNota);
    if (it != FNotasRegistro50Texto.end()) p = &it->second;
  }
  if (!p || (prModelo >= 0 && p->second != prModelo)) return 0;
  return p->first;
}

bool TImportacaoSintegraMgr::TemProdutosItem(int prChave, int prOrdem) const {
  if (!GetCheckBoxChecked(FEditckLancamentoProduto)) return false;
  for (int wMov : {0, 1}) {
    const auto it = FProdutosPorItem.find(ChaveProdutoItem(wMov, prChave, prOrdem));
    if (it == FProdutosPorItem.end()) continue;
    for (int i : it->second) {
      const auto p = FProdutos.find(i);
      if (p != FProdutos.end() && p->second.Chave == prChave && p->second.Ordem == prOrdem) return true;
    }
  }
  return false;
}

std::string TImportacaoSintegraMgr::ChaveProdutoNota(int prMovimento, int prModelo, const std::string& prSerie,
                                                     int prNumDoc, const std::string& prCNPJ, int prCodNat) {
  return IntToStr(prMovimento) + "|" + IntToStr(prModelo) + "|" + prSerie + "|" + IntToStr(prNumDoc) + "|" + prCNPJ + "|" +
         IntToStr(prCodNat);
}

std::string TImportacaoSintegraMgr::ChaveProdutoItem(int prMovimento, int prChave, int prOrdem) {
  return IntToStr(prMovimento) + "|" + IntToStr(prChave) + "|" + IntToStr(prOrdem);
}

// ---- A note complete at its last register 50 line ----------------------------------------------------

std::string TImportacaoSintegraMgr::ChaveNotaLinha(const std::string& prLinha, int prTipo) {
  // Register 51 has its series and number two positions before those of registers 50 and 53.
  const bool w51 = prTipo == 51;
  const std::string wCFOP = w51 ? GetCampoTXT(prLinha, 50, 53) : GetCampoTXT(prLinha, 52, 55);
  return ChaveNota(!Saida(wCFOP), GetCampoTXT(prLinha, 31, 38), w51 ? GetCampoTXT(prLinha, 41, 43) : GetCampoTXT(prLinha, 43, 45),
                   Inteiro(w51 ? GetCampoTXT(prLinha, 44, 49) : GetCampoTXT(prLinha, 46, 51)), GetCampoTXT(prLinha, 3, 16));
}

void TImportacaoSintegraMgr::IndexaNotas() {
  FNotasIndexadas = true;
  const size_t n = FLinhas.size();
  FLinhaLida.assign(n, false);
  FUltima50DaNota.clear();
  FIPINasLinhas50.clear();
  FNotasCompletas = 0;
  FRegistros50PorHash.clear();
  FRegistro50Indexado.assign(n, false);
  FRegistro50Marcado.assign(n, false);
  // The lines from the first register 50 the loop reads (the ones before it are never read).
  for (size_t i = static_cast<size_t>(std::max(FIndice, 0)); i < n; ++i) {
    const std::string& l = FLinhas[i];
    const int t = Tipo(l);
    if (t == 50) {
      FRegistros50PorHash.emplace_back(std::hash<std::string>()(l), static_cast<uint32_t>(i));
      FRegistro50Indexado[i] = true;
      const std::string wNota = ChaveNotaLinha(l, 50);
      TChaveNotaCompacta c;
      if (CompactaChaveNota(wNota, c))
        FUltima50DaNota.emplace_back(c, static_cast<int>(i));
      else
        FUltima50DaNotaTexto[wNota] = static_cast<int>(i);
      if (FForaDoIPI && UpperCase(GetCampoTXT(l, 126, 126)) != "S") {
        const std::string wModelo = l.size() >= 42 ? l.substr(40, 2) : GetCampoTXT(l, 41, 42);
        const std::string wCFOP = GetCampoTXT(l, 52, 55);
        const int wMov = Saida(wCFOP) ? 1 : 0, wCodModelo = TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(wModelo);
        const std::string wSerie = GetCampoTXT(l, 43, 45), wDoc = GetCampoTXT(l, 3, 16);
        const int wNum = Inteiro(GetCampoTXT(l, 46, 51)), wNat = Natureza(wCFOP);
        const Currency wFolga = Valor(l, 57, 69) - Valor(l, 70, 82) -
                                Valor(l, 96, 108) - Valor(l, 109, 121);
        TIPINasLinhas50 wLinha;
        if (wFolga.Raw() > 0) wLinha.Folga = wFolga;
        wLinha.Linhas = 1;
        TChaveIPINota k;
        if (CompactaChaveIPINota(wMov, wCodModelo, wSerie, wNum, wDoc, wNat, k))
          FIPINasLinhas50.emplace_back(k, wLinha);
        else {
          TIPINasLinhas50& r = FIPINasLinhas50Texto[ChaveProdutoNota(wMov, wCodModelo, wSerie, wNum, wDoc, wNat)];
          r.Folga = r.Folga + wLinha.Folga;
          ++r.Linhas;
        }
      }
    }
    else if (t == 51 || t == 53)
      FLinhas5153DaNota[ChaveNotaLinha(l, t)].push_back(static_cast<int>(i));
  }
  std::sort(FRegistros50PorHash.begin(), FRegistros50PorHash.end());
  FRegistros50PorHash.shrink_to_fit();
  // Each note once, at its last line; each note and CFOP once, its lines summed.
  const TMenorChaveNota wMenor;
  std::stable_sort(FUltima50DaNota.begin(), FUltima50DaNota.end(),
                   [&](const auto& a, const auto& b) { return wMenor(a.first, b.first); });
  size_t m = 0;
  for (size_t i = 0; i < FUltima50DaNota.size(); ++i) {
    if (m > 0 && FUltima50DaNota[m - 1].first == FUltima50DaNota[i].first)
      FUltima50DaNota[m - 1].second = FUltima50DaNota[i].second;
    else
      FUltima50DaNota[m++] = FUltima50DaNota[i];
  }
  FUltima50DaNota.resize(m);
  FUltima50DaNota.shrink_to_fit();
  std::sort(FIPINasLinhas50.begin(), FIPINasLinhas50.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  m = 0;
  for (size_t i = 0; i < FIPINasLinhas50.size(); ++i) {
    if (m > 0 && FIPINasLinhas50[m - 1].first == FIPINasLinhas50[i].first) {
      TIPINasLinhas50& r = FIPINasLinhas50[m - 1].second;
      r.Folga = r.Folga + FIPINasLinhas50[i].second.Folga;
      r.Linhas += FIPINasLinhas50[i].second.Linhas;
    } else
      FIPINasLinhas50[m++] = FIPINasLinhas50[i];
  }
  FIPINasLinhas50.resize(m);
  FIPINasLinhas50.shrink_to_fit();
}

void TImportacaoSintegraMgr::SoltaNotasCompletas() {
  // A note whose last line is passed is complete: a line of its key read later finds none, and is
  // complete at once, as it was. A note and CFOP whose lines were all read is looked up no more.
  std::erase_if(FUltima50DaNota, [&](const auto& e) { return e.second <= FIndice; });
  FUltima50DaNota.shrink_to_fit();
  std::erase_if(FIPINasLinhas50, [](const auto& e) { return e.second.Linhas <= 0; });
  FIPINasLinhas50.shrink_to_fit();
  FNotasCompletas = 0;
}

int TImportacaoSintegraMgr::Ultima50DaNota(const std::string& prChaveNota) const {
  TChaveNotaCompacta c;
  if (!CompactaChaveNota(prChaveNota, c)) {
    const auto it = FUltima50DaNotaTexto.find(prChaveNota);
    return it == FUltima50DaNotaTexto.end() ? -1 : it->second;
  }
  const TMenorChaveNota wMenor;
  const auto it = std::lower_bound(FUltima50DaNota.begin(), FUltima50DaNota.end(), c,
                                   [&](const auto& e, const TChaveNotaCompacta& k) { return wMenor(e.first, k); });
  return it != FUltima50DaNota.end() && it->first == c ? it->second : -1;
}

bool TImportacaoSintegraMgr::CompactaChaveIPINota(int prMovimento, int prModelo, const std::string& prSerie, int prNumDoc,
                                                  const std::string& prCNPJ, int prCodNat, TChaveIPINota& prChave) {
  prChave = TChaveIPINota();
  if (prSerie.size() > sizeof prChave.Serie || prCNPJ.size() > 19 || prMovimento < 0 || prMovimento > 255) return false;
  uint64_t v = 0;
  for (char c : prCNPJ) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  prChave.Documento = v;
  prChave.TamDocumento = static_cast<uint8_t>(prCNPJ.size());
  prChave.Modelo = prModelo;
  prChave.Numero = prNumDoc;
  prChave.Natureza = prCodNat;
  std::copy(prSerie.begin(), prSerie.end(), prChave.Serie);
  prChave.TamSerie = static_cast<uint8_t>(prSerie.size());
  prChave.Movimento = static_cast<uint8_t>(prMovimento);
  return true;
}

TImportacaoSintegraMgr::TIPINasLinhas50* TImportacaoSintegraMgr::IPINasLinhas50(int prMovimento, int prModelo,
                                                                              const std::string& prSerie, int prNumDoc,
                                                                              const std::string& prCNPJ, int prCodNat) {
  TIPINasLinhas50* w = nullptr;
  TChaveIPINota k;
  if (CompactaChaveIPINota(prMovimento, prModelo, prSerie, prNumDoc, prCNPJ, prCodNat, k)) {
    const auto it = std::lower_bound(FIPINasLinhas50.begin(), FIPINasLinhas50.end(), k,
                                     [](const auto& e, const TChaveIPINota& c) { return e.first < c; });
    if (it != FIPINasLinhas50.end() && it->first == k) w = &it->second;
  } else {
    const auto it = FIPINasLinhas50Texto.find(ChaveProdutoNota(prMovimento, prModelo, prSerie, prNumDoc, prCNPJ, prCodNat));
    if (it != FIPINasLinhas50Texto.end()) w = &it->second;
  }
  return w && w->Linhas > 0 ? w : nullptr;
}

void TImportacaoSintegraMgr::CompletaNota(const std::string& prChaveNota) {
  FNotasAbertas.erase(prChaveNota);
  // Its registers 51 and 53, in the order of the file, each reported by its own line on failure.
  const auto it = FLinhas5153DaNota.find(prChaveNota);
  if (it != FLinhas5153DaNota.end()) {
    const int wIndice = FIndice, wTipo = FTipoRegistro;
    for (int j : it->second) {
      if (FLinhaLida[static_cast<size_t>(j)]) continue;
      FLinhaLida[static_cast<size_t>(j)] = true;
      FIndice = j;
      FTipoRegistro = Tipo(FLinhas[static_cast<size_t>(j)]);
      SetDados(FLinhas[static_cast<size_t>(j)]);
    }
    FIndice = wIndice;
    FTipoRegistro = wTipo;
    FLinhas5153DaNota.erase(it);
  }
  // What finds the note's lines is not needed any more (the memory of the run stays flat).
  FUltima50DaNotaTexto.erase(prChaveNota);
  const int wChave = ChaveNotaRegistro50(prChaveNota);
  if (wChave > 0) {
    const int wMov = prChaveNota.rfind("SAI|", 0) == 0 ? 1 : 0;
    // Its product lines, then the breakdown of its items by ICMS rate: nothing of the file changes
    // the note any more, and the writer breaks down the header it stands on.
    GravaProdutosNota(wMov, wChave);
    QuebraAliquotasNota(wMov, wChave);
  }
  // The rows read for it and not written (no product lines imported) go too: another note of the
  // same number that asks for them reads them again.
  SoltaProdutosNota(prChaveNota);
}

void TImportacaoSintegraMgr::QuebraAliquotasNota(int prMovimento, int prChave) {
  TDAOFactory* H = prMovimento == 1 ? static_cast<TDAOFactory*>(FLancamentoSaidaDAO) : FLancamentoEntradaDAO;
  TImportacaoItemLancamentoEntSai* w = prMovimento == 1 ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida)
                                                        : FImportacaoItemLancamentoEntrada;
  if (!H || !w || H->IsEmpty()) return;
  // The header just written is the current one: a search by another order than the writers' would
  // sort every header of the run again, once a note.
  if (!(TDAOFactory::CampoInteiro(H, "BDCODEMP") == FCodEmp && TDAOFactory::CampoInteiro(H, "BDCHAVE") == prChave) &&
      !H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(prChave)}))
    return;
  w->SetVarAliquotaICMS();
}

void TImportacaoSintegraMgr::GravaProdutosNota(int wMov, int wChave) {
  if (!GetCheckBoxChecked(FEditckLancamentoProduto)) return;
  const auto p = FProdutosPorCabecalho.find(IntToStr(wMov) + "|" + IntToStr(wChave));
  if (p == FProdutosPorCabecalho.end()) return;
  const std::vector<int> wLinhas = std::move(p->second);
  FProdutosPorCabecalho.erase(p);
  GravaProdutosItens(wLinhas);
  // The note is written: nothing reads its items' lookups or DAPI totals any more. Without
  // transport or communication documents in the file (whose readers may find a header the notes
  // wrote) only the note's own register 50 lines write under its key, and all of them were read:
  // the writers forget its orders too.
  const bool wEsquece = FSaidasNaSessao;
  TImportacaoMovProPadrao* wProdutos = wMov == 0 ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                                 : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
  std::vector<std::string> wNotas;
  for (int i : wLinhas) {
    const TProdutoSintegra* r = Produto(i);
    if (!r) continue;
    FProdutosPorItem.erase(ChaveProdutoItem(r->Movimento, r->Chave, r->Ordem));
    FListaTotais.erase(ChaveProdutoItem(r->Movimento, r->Chave, r->Ordem));
    FCSTDoItem.erase(ChaveProdutoItem(r->Movimento, r->Chave, r->Ordem));
    if (wEsquece && wProdutos) wProdutos->EsqueceOrdemMovPro(r->Chave, r->Ordem);
    wNotas.push_back(ChaveProdutoNota(r->Movimento, r->Modelo, r->Serie, r->NumDoc, r->CNPJ, r->CodNat));
  }
  // The rows are written: their note and CFOP finds none any more.
  for (const std::string& n : wNotas) SoltaProdutos(n, true);
  TImportacaoItemLancamentoPadrao* wItens = wMov == 0 ? static_cast<TImportacaoItemLancamentoPadrao*>(FImportacaoItemLancamentoEntrada)
                                                      : static_cast<TImportacaoItemLancamentoPadrao*>(FImportacaoItemLancamentoSaida);
  if (wEsquece && wItens) wItens->EsqueceSeqSintegra(FCodEmp, wChave);
}

// Register 51: the IPI of a note and CFOP register 50 wrote, added to its item.
void TImportacaoSintegraMgr::SetRegistro51(const std::string& prLinha) {
  const std::string wCFOP = GetCampoTXT(prLinha, 50, 53);
  const bool wEntrada = !Saida(wCFOP);
  if (!GetCheckBoxChecked(wEntrada ? FEditckEntrada : FEditckSaida)) return;
  const int wChave = ChaveNotaRegistro50(ChaveNota(wEntrada, GetCampoTXT(prLinha, 31, 38), GetCampoTXT(prLinha, 41, 43),
                                                   Inteiro(GetCampoTXT(prLinha, 44, 49)), GetCampoTXT(prLinha, 3, 16)));
  if (wChave <= 0) return;
  // The items hang under their header.
  TDAOFactory* wCab = wEntrada ? static_cast<TDAOFactory*>(FLancamentoEntradaDAO) : FLancamentoSaidaDAO;
  if (!wCab->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(wChave)})) return;
  const int wNat = Natureza(wCFOP);
  TDAOFactory* wItens = wEntrada ? static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO) : FLancamentoItemSaidaDAO;
  if (!wItens->SearchKey("BDCODEMP;BDCHAVE;BDCODNATORIGINAL", {Variant(FCodEmp), Variant(wChave), Variant(wNat)})) return;
  const int wOrdem = TDAOFactory::CampoInteiro(wItens, "BDORDEM");
  const Currency wTotal = Valor(prLinha, 54, 66), wIPI = Valor(prLinha, 67, 79),
                 wIsentas = Valor(prLinha, 80, 92), wOutras = Valor(prLinha, 93, 105);
  // A cancelled note, or one without IPI, adds nothing; nor does the register 51 of a company
  // outside the IPI, whose items have their lines' IPI (register 50).
  if (UpperCase(GetCampoTXT(prLinha, 126, 126)) == "S" || wIPI.Raw() <= 0 || FForaDoIPI) return;
  TImportacaoItemLancamentoEntSai* w = wEntrada ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada)
                                                : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida);
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(wChave);
  w->SetCodNatLay(wNat);
  Currency wBase = wTotal - wIPI - wIsentas - wOutras;
  if (wBase.Raw() < 0) wBase = Currency();
  w->SetBaseIPILay(wBase);
  w->SetVlrIPILay(wIPI);
  w->SetIsentasIPILay(wIsentas);
  w->SetOutrasIPILay(wOutras);
  // The item's whole value and its base with the IPI: its declaration rows are made again from them.
  w->SetVlrContOriginal(TDAOFactory::CampoMoeda(wItens, "BDVLRCONTAB"));
  w->SetBaseImcsOriginal(TDAOFactory::CampoMoeda(wItens, "BDBASEICMS") + wIPI);
  // The item keeps the ICMS situation of its register 54 lines. Its declaration rows then declare
  // under that situation only what it has of its own: what its value holds beyond its ICMS base and
  // is no exempt or other amount of that situation (the freight outside the base of a taxed item) is
  // declared as other amounts, as the rows of a line the SPED import completes.
  w->SetCSTICMSLay(CSTDoItem(wEntrada ? 0 : 1, wChave, wOrdem));
  LimpaDapiItem(w, wChave, wOrdem);
  w->SetRegistro(!TemProdutosItem(wChave, wOrdem), true, false, false);
  w->SetDadosDapiDiferencaValor();
}

std::string TImportacaoSintegraMgr::CSTDoItem(int prMovimento, int prChave, int prOrdem) const {
  const auto it = FCSTDoItem.find(ChaveProdutoItem(prMovimento, prChave, prOrdem));
  return it == FCSTDoItem.end() ? std::string("090") : it->second;
}

void TImportacaoSintegraMgr::LimpaDapiItem(TImportacaoItemLancamentoEntSai* prEscritor, int prChave, int prOrdem) {
  if (!prEscritor->GetImportacaoIsentasOutrasDapi()) prEscritor->CriaDAOIsentasOutrasDapi();
  if (TImportacaoIsentasOutrasDapiPadrao* D = prEscritor->GetImportacaoIsentasOutrasDapi()) {
    D->SetCodEmpLay(FCodEmp);
    D->SetChaveLay(prChave);
    D->SetOrdemLay(prOrdem);
    D->SetLimpaDadosDapiChaveAtual();
  }
}

// Register 53: the substitution of a note and CFOP register 50 wrote, added to its item.
void TImportacaoSintegraMgr::SetRegistro53(const std::string& prLinha) {
  const std::string wCFOP = GetCampoTXT(prLinha, 52, 55);
  const bool wEntrada = !Saida(wCFOP);
  if (!GetCheckBoxChecked(wEntrada ? FEditckEntrada : FEditckSaida)) return;
  const std::string wModelo = prLinha.size() >= 42 ? prLinha.substr(40, 2) : GetCampoTXT(prLinha, 41, 42);
  const int wChave = ChaveNotaRegistro50(ChaveNota(wEntrada, GetCampoTXT(prLinha, 31, 38), GetCampoTXT(prLinha, 43, 45),
                                                   Inteiro(GetCampoTXT(prLinha, 46, 51)), GetCampoTXT(prLinha, 3, 16)),
                                         TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(wModelo));
  if (wChave <= 0) return;
  TDAOFactory* wCab = wEntrada ? static_cast<TDAOFactory*>(FLancamentoEntradaDAO) : FLancamentoSaidaDAO;
  if (!wCab->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(wChave)})) return;
  // The item of the CFOP as it stands now (a plan may have changed it); the writer finds it by the
  // nature it was written with.
  const int wNat = Natureza(wCFOP);
  TDAOFactory* wItens = wEntrada ? static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO) : FLancamentoItemSaidaDAO;
  if (!wItens->SearchKey("BDCODEMP;BDCHAVE;BDCODNAT", {Variant(FCodEmp), Variant(wChave), Variant(wNat)}) &&
      !wItens->SearchKey("BDCODEMP;BDCHAVE;BDCODNATORIGINAL", {Variant(FCodEmp), Variant(wChave), Variant(wNat)}))
    return;
  const int wOrdem = TDAOFactory::CampoInteiro(wItens, "BDORDEM");
  const int wNatOriginal = TDAOFactory::CampoInteiro(wItens, "BDCODNATORIGINAL");
  // The substitution of a cancelled note adds nothing.
  if (TVerificaoNotasCanceladas::IsCancelada(TDAOFactory::CampoInteiro(wCab, "BDCODSITNF"))) return;
  const Currency wBaseST = Valor(prLinha, 57, 69), wRetido = Valor(prLinha, 70, 82);
  const std::string wAntecipacao = GetCampoTXT(prLinha, 97, 97);
  if (!wAntecipacao.empty() && !isdigit(static_cast<unsigned char>(wAntecipacao[0])))
    throw Exception("código da antecipação inválido: \"" + wAntecipacao + "\"");
  TImportacaoItemLancamentoEntSai* w = wEntrada ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada)
                                                : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida);
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(wChave);
  w->SetCodNatLay(wNatOriginal > 0 ? wNatOriginal : wNat);
  w->SetBaseSTLay(wBaseST);
  if (!wEntrada) {
    w->SetVlrSTLay(wRetido);
  } else {
    TImportacaoItemLancamentoEntrada* e = FImportacaoItemLancamentoEntrada;
    if (wAntecipacao.empty()) {
      if (e->getNaturezaDevolucao(wNat, FCodEmp)) {
        e->SetVlrSTLay(wRetido);
      } else {
        e->SetICMSRetEntLay(wRetido);
        e->SetLancDadosMVA(true);
        e->SetMVARetido(true);
      }
    } else if (wAntecipacao[0] >= '1' && wAntecipacao[0] <= '6') {
      e->SetValNTribSTLay(wRetido);
      e->SetLancDadosMVA(true);
      e->SetMVARetido(false);
    }
  }
  // The item's whole value and its base with the retained ICMS and the IPI it already has.
  w->SetVlrContOriginal(TDAOFactory::CampoMoeda(wItens, "BDVLRCONTAB"));
  w->SetBaseImcsOriginal(TDAOFactory::CampoMoeda(wItens, "BDBASEICMS") + wRetido +
                         TDAOFactory::CampoMoeda(wItens, "BDVLRIPI"));
  w->SetCSTICMSLay(CSTDoItem(wEntrada ? 0 : 1, wChave, wOrdem));
  LimpaDapiItem(w, wChave, wOrdem);
  w->SetRegistro(!TemProdutosItem(wChave, wOrdem), true, false, false);
  if (wEntrada) FImportacaoItemLancamentoEntrada->SetLancDadosMVA(false);
}

// ---- Sales documents without a named buyer (register 61) ------------------------------------------

void TImportacaoSintegraMgr::SetRegistro61(const std::string& prLinha) {
  if (!GetCheckBoxChecked(FEditckSaida) || UpperCase(prLinha.substr(0, std::min<size_t>(3, prLinha.size()))) == "61R") return;
  if (!FCarregou61) {
    if (FOpcoes61.CodTer <= 0 || FOpcoes61.CodNat <= 0)
      throw Exception("faltam o participante e a natureza de operação das notas do registro 61");
    TTextoSQL q("SELECT T.BDCGCTER, T.BDIETER, T.BDSIGLAUF FROM VW_TTERCEIRO_SIMPLES T WHERE T.BDCODTER = ");
    q << FOpcoes61.CodTer;
    const auto r = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
    if (r.empty()) throw Exception("o participante " + IntToStr(FOpcoes61.CodTer) + " do registro 61 não está cadastrado");
    FCNPJTer_Reg61 = r[0][0].IsNull() ? std::string() : Trim(r[0][0].AsString());
    FIETer_Reg61 = r[0][1].IsNull() ? std::string() : Trim(r[0][1].AsString());
    FUFTer_Reg61 = !FOpcoes61.UFTer.empty() ? FOpcoes61.UFTer : r[0][2].IsNull() ? std::string() : Trim(r[0][2].AsString());
    FCarregou61 = true;
  }
  TNota n;
  n.FDataEmissao = Data(prLinha, 31, 38);
  n.FDtEmissao = FormatDateTime("dd/mm/yyyy", n.FDataEmissao);
  n.FModelo = prLinha.size() >= 40 ? prLinha.substr(38, 2) : GetCampoTXT(prLinha, 39, 40);
  n.FSerie = GetCampoTXT(prLinha, 41, 43);
  n.FNrDocIni = Inteiro(GetCampoTXT(prLinha, 46, 51));
  n.FNrDocFim = Inteiro(GetCampoTXT(prLinha, 52, 57));
  n.FCNPJ = TiraTodosSinais(FCNPJTer_Reg61);
  if (!GetLancarNF(1, 0, n.FDataEmissao)) return;
  if (NotaGravada(n, false)) return;
  TImportacaoLancamentoSaida* w = FImportacaoLancamentoSaida;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetCodTerLay(FOpcoes61.CodTer);
  w->SetAltCodTerLay(0);
  w->SetUFTerLay(FUFTer_Reg61);
  if (!FCNPJTer_Reg61.empty()) w->SetCNPJTerLay(FCNPJTer_Reg61);
  w->SetIETERLay(FIETer_Reg61);
  if (!FOpcoes61.NomTer.empty()) w->SetNomeTerLay(FOpcoes61.NomTer);
  w->SetCondPgtoLay(std::max(0, FComboCondPgto->ItemIndex()));
  w->SetDataEmissaoLay(n.FDataEmissao);
  w->SetDataSaidaLay(n.FDataEmissao);
  w->SetRefLanLay(YearOf(n.FDataEmissao) * 100 + MonthOf(n.FDataEmissao));
  w->SetModeloLay(n.FModelo);
  w->SetEspecieLay(EspecieModelo(n.FModelo));
  w->SetNumDocIniLay(Variant(n.FNrDocIni));
  w->SetNumDocFimLay(Variant(n.FNrDocFim));
  w->SetCodTipoLay(cOrigemSintegra);
  w->SetCodSitNFLay(0);
  w->SetSerieLay(n.FSerie);
  const std::string wSubSerie = GetCampoTXT(prLinha, 44, 45);
  if (!wSubSerie.empty()) w->SetSubSerieLay(wSubSerie);
  const int wAntes = FLancamentoSaidaDAO->RecordCount();
  w->SetRegistro(false, false);
  FLancamentoSaidaDAO->SetExisteLancamento(false);
  if (FLancamentoSaidaDAO->RecordCount() > wAntes) ++FNotasLidas;
  const int wChave = FLancamentoSaidaDAO->FieldByName("BDCHAVE").AsInteger();
  TImportacaoItemLancamentoSaida* i = FImportacaoItemLancamentoSaida;
  i->InicializaVariaveis();
  i->SetCodEmpLay(FCodEmp);
  i->SetChaveLay(wChave);
  i->SetCodNatLay(FOpcoes61.CodNat);
  i->SetVlrContabLay(Valor(prLinha, 58, 70));
  i->SetBaseICMSLay(Valor(prLinha, 71, 83));
  i->SetVlrICMSLay(Valor(prLinha, 84, 95));
  i->SetIsentasICMSLay(Valor(prLinha, 96, 108));
  i->SetOutrasICMSLay(Valor(prLinha, 109, 121));
  i->SetAliqICMSLay(Valor(prLinha, 122, 125));
  i->SetDataEmissaoLay(n.FDataEmissao);
  i->SetNumDocIniLay(n.FNrDocIni);
  i->SetNumDocFimLay(n.FNrDocFim);
  i->SetSerieLay(n.FSerie);
  i->SetModeloLay(n.FModelo);
  i->SetEspecieLay(EspecieModelo(n.FModelo));
  i->SetCNPJLay(TiraTodosSinais(FCNPJTer_Reg61));
  i->SetRegistro(true, true, false, false);
  // The exit is complete with its one item: its breakdown by rate now, while it is at hand, then the
  // packet may go as after the notes of register 50.
  QuebraAliquotasNota(1, wChave);
  CheckWriteLancamentoSaida(false);
}

// ---- Transport and communication notes (registers 70, 71, 76 and 77) -------------------------------

std::string TImportacaoSintegraMgr::ChaveTransporte(const std::string& l) {
  return ChaveNota(false, GetCampoTXT(l, 31, 38), GetCampoTXT(l, 43, 45), Inteiro(GetCampoTXT(l, 46, 51)), GetCampoTXT(l, 3, 16)) +
         "|" + (l.size() >= 42 ? l.substr(40, 2) : GetCampoTXT(l, 41, 42));
}

std::string TImportacaoSintegraMgr::ChaveComunicacao(const std::string& l) {
  // Model, series and number, as register 77 names its note (it has no date).
  if (Tipo(l) == 77)
    return (l.size() >= 18 ? l.substr(16, 2) : GetCampoTXT(l, 17, 18)) + "|" + GetCampoTXT(l, 19, 22) + "|" +
           IntToStr(Inteiro(GetCampoTXT(l, 23, 32)));
  return (l.size() >= 32 ? l.substr(30, 2) : GetCampoTXT(l, 31, 32)) + "|" + GetCampoTXT(l, 33, 36) + "|" +
         IntToStr(Inteiro(GetCampoTXT(l, 37, 46)));
}

void TImportacaoSintegraMgr::IndexaTransportes() {
  FLinhasDosDocumentos.clear();
  FDocumentosAbertos.clear();
  FCabecalhosDoDocumento.clear();
  FLinhaLida7177.assign(FLinhas.size(), false);
  for (size_t i = 0; i < FLinhas.size(); ++i) {
    const std::string l = FLinhas[i];
    const int t = Tipo(l);
    if (t == 70 || t == 71 || t == 76 || t == 77)
      FLinhasDosDocumentos.emplace_back(HashDocumento(t, t <= 71 ? ChaveTransporte(l) : ChaveComunicacao(l)),
                                        static_cast<uint32_t>(i));
  }
  FLinhasDosDocumentos.shrink_to_fit();
  std::sort(FLinhasDosDocumentos.begin(), FLinhasDosDocumentos.end());
}

std::vector<int> TImportacaoSintegraMgr::LinhasDoDocumento(int prTipo, const std::string& prChave) const {
  std::vector<int> w;
  const uint64_t h = HashDocumento(prTipo, prChave);
  for (auto it = std::lower_bound(FLinhasDosDocumentos.begin(), FLinhasDosDocumentos.end(), std::pair<uint64_t, uint32_t>{h, 0});
       it != FLinhasDosDocumentos.end() && it->first == h; ++it) {
    const std::string l = FLinhas[it->second];
    if (Tipo(l) == prTipo && (prTipo <= 71 ? ChaveTransporte(l) : ChaveComunicacao(l)) == prChave)
      w.push_back(static_cast<int>(it->second));
  }
  return w;
}

int TImportacaoSintegraMgr::AbreDocumento(int prTipo, const std::string& prChave) {
  const auto [it, wNovo] = FDocumentosAbertos.try_emplace(std::to_string(prTipo) + "|" + prChave, -1);
  if (wNovo) {
    const std::vector<int> w = LinhasDoDocumento(prTipo, prChave);
    if (!w.empty()) it->second = w.back();
  }
  return it->second;
}

void TImportacaoSintegraMgr::EscreveParticipante(TDAOFactory* prDAO, const char* prCampo, int prCodigo, int prAlt,
                                                 const std::string& prDocumento, const std::string& prNomeExterior) {
  TField* f = prDAO->FindField(prCampo);
  if (!f) return;
  if (prDAO->GetHugeFileForTpIntegracao() && (prAlt != 0 || prCodigo <= 0) &&
      (!TiraTodosSinais(prDocumento).empty() || !prNomeExterior.empty())) {
    f->Clear();
    return;
  }
  if (prCodigo > 0) f->SetAsInteger(prCodigo);
}

void TImportacaoSintegraMgr::SetRegistro70(const std::string& prLinha) {
  const std::string wChave = ChaveTransporte(prLinha);
  const int wUltima = AbreDocumento(70, wChave);
  SetLinhaRegistro70(prLinha);
  if (wUltima > FIndice) return;
  // The document's last line: the notes it carries, then its exit is complete.
  FDocumentosAbertos.erase("70|" + wChave);
  if (const std::vector<int> c = LinhasDoDocumento(71, wChave); !c.empty()) {
    const int wIndice = FIndice, wTipo = FTipoRegistro;
    FTipoRegistro = 71;
    CargaRegistro71(c);
    FIndice = wIndice;
    FTipoRegistro = wTipo;
  }
  QuebraAliquotasDocumento("70|" + wChave);
  CheckWriteLancamentoSaida(false);
}

void TImportacaoSintegraMgr::AnotaCabecalhoDocumento(const std::string& prDocumento, int prMovimento, int prChave) {
  std::vector<std::pair<int, int>>& v = FCabecalhosDoDocumento[prDocumento];
  const std::pair<int, int> c{prMovimento, prChave};
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void TImportacaoSintegraMgr::QuebraAliquotasDocumento(const std::string& prDocumento) {
  const auto it = FCabecalhosDoDocumento.find(prDocumento);
  if (it == FCabecalhosDoDocumento.end()) return;
  const std::vector<std::pair<int, int>> wCabecalhos = std::move(it->second);
  FCabecalhosDoDocumento.erase(it);
  // Nothing of the file changes the document any more: its items are broken down by rate now, each
  // rate its own row, whatever the place of the document in the file.
  for (const auto& [wMov, wChave] : wCabecalhos) QuebraAliquotasNota(wMov, wChave);
}

void TImportacaoSintegraMgr::SetLinhaRegistro70(const std::string& prLinha) {
  const std::string wCFOP = GetCampoTXT(prLinha, 52, 55);
  const bool wEntrada = !Saida(wCFOP);
  if (!GetCheckBoxChecked(wEntrada ? FEditckEntrada : FEditckSaida)) return;
  TNota r;
  r.FCNPJ = GetCampoTXT(prLinha, 3, 16);
  r.FIETer = GetCampoTXT(prLinha, 17, 30);
  r.FDataEmissao = Data(prLinha, 31, 38);
  r.FDtEmissao = FormatDateTime("dd/mm/yyyy", r.FDataEmissao);
  r.FUF = GetCampoTXT(prLinha, 39, 40);
  r.FUFTer = UpperCase(r.FUF);
  r.FModelo = prLinha.size() >= 42 ? prLinha.substr(40, 2) : GetCampoTXT(prLinha, 41, 42);
  r.FSerie = GetCampoTXT(prLinha, 43, 45);
  r.FNrDocIni = r.FNrDocFim = Inteiro(GetCampoTXT(prLinha, 46, 51));
  r.FSituacao = UpperCase(GetCampoTXT(prLinha, 126, 126));
  r.FCONDPGTO = std::max(0, FComboCondPgto->ItemIndex());
  const int wFrete = Inteiro(GetCampoTXT(prLinha, 125, 125));
  r.FCIF_FOB = wFrete;
  if (!GetLancarNF(wEntrada ? 0 : 1, GetSituacaoNota(r.FSituacao), r.FDataEmissao)) return;
  const int wChave = SetCabecalhoNota(r, wEntrada, GetCampoTXT(prLinha, 31, 38));
  if (wChave <= 0) return;
  AnotaCabecalhoDocumento("70|" + ChaveTransporte(prLinha), wEntrada ? 0 : 1, wChave);
  // The exit's transport complement, once a document: its freight mode.
  if (!wEntrada && GetCheckBoxChecked(FEditckCTE) && FTransporteDAO && wFrete > 0 &&
      !FTransporteDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(wChave)})) {
    FTransporteDAO->Append();
    FTransporteDAO->FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
    FTransporteDAO->FieldByName("BDCHAVE").SetAsInteger(wChave);
    FTransporteDAO->FieldByName("BDREMETENTE").SetAsInteger(0);
    FTransporteDAO->FieldByName("BDCIFFOB").SetAsInteger(wFrete - 1);
    FTransporteDAO->Post();
  }
  SetItensRegistro70(prLinha, wChave, wEntrada);
}

void TImportacaoSintegraMgr::SetItensRegistro70(const std::string& prLinha, int prChave, bool prEntrada) {
  TImportacaoItemLancamentoEntSai* w = prEntrada ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada)
                                                 : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida);
  const std::string wModelo = prLinha.size() >= 42 ? prLinha.substr(40, 2) : GetCampoTXT(prLinha, 41, 42);
  const int wNum = Inteiro(GetCampoTXT(prLinha, 46, 51));
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(prChave);
  w->SetCodNatLay(Natureza(GetCampoTXT(prLinha, 52, 55)));
  if (UpperCase(GetCampoTXT(prLinha, 126, 126)) != "S") {
    const Currency wBase = Valor(prLinha, 69, 82), wICMS = Valor(prLinha, 83, 96);
    w->SetVlrContabLay(Valor(prLinha, 56, 68));
    w->SetBaseICMSLay(wBase);
    w->SetVlrICMSLay(wICMS);
    w->SetIsentasICMSLay(Valor(prLinha, 97, 110));
    w->SetOutrasICMSLay(Valor(prLinha, 111, 124));
    if (wBase.Raw() != 0 && wICMS.Raw() != 0) {
      // The nominal rate of the value over the base.
      const double r = wICMS.ToDouble() * 100.0 / wBase.ToDouble();
      double wAliq = r;
      if (r > 6 && r < 8) wAliq = 7;
      else if (r > 11 && r < 13) wAliq = 12;
      else if (r > 16 && r < 18) wAliq = 17;
      else if (r >= 18 && r < 19) wAliq = 18;
      w->SetAliqICMSLay(RoundCurrency(Currency(wAliq), 2));
    }
  }
  w->SetDataEmissaoLay(Data(prLinha, 31, 38));
  w->SetNumDocIniLay(wNum);
  if (!prEntrada) w->SetNumDocFimLay(wNum);
  w->SetSerieLay(GetCampoTXT(prLinha, 43, 45));
  w->SetModeloLay(wModelo);
  w->SetEspecieLay(EspecieModelo(wModelo));
  w->SetCNPJLay(GetCampoTXT(prLinha, 3, 16));
  w->SetCSTICMSLay("090");
  w->SetRegistro(true, true, false, false);
}

// Register 71: the notes an exit's transport document carries, one cargo row each. Read with the
// last line of their document; a line whose document the file does not have is read here (it finds
// no exit and stores nothing).
void TImportacaoSintegraMgr::SetRegistro71(const std::string& prLinha) {
  if (static_cast<size_t>(FIndice) < FLinhaLida7177.size() && FLinhaLida7177[static_cast<size_t>(FIndice)]) return;
  const std::string wEste = ChaveTransporte(prLinha);
  const int n = static_cast<int>(FLinhas.size());
  std::vector<int> wLinhas = {FIndice};
  while (wLinhas.back() + 1 < n && Tipo(FLinhas[static_cast<size_t>(wLinhas.back() + 1)]) == 71 &&
         ChaveTransporte(FLinhas[static_cast<size_t>(wLinhas.back() + 1)]) == wEste)
    wLinhas.push_back(wLinhas.back() + 1);
  CargaRegistro71(wLinhas);
  FIndice = wLinhas.back() + 1;
}

void TImportacaoSintegraMgr::CargaRegistro71(const std::vector<int>& prLinhas) {
  for (int i : prLinhas)
    if (static_cast<size_t>(i) < FLinhaLida7177.size()) FLinhaLida7177[static_cast<size_t>(i)] = true;
  if (prLinhas.empty() || !GetCheckBoxChecked(FEditckCTE) || !GetCheckBoxChecked(FEditckSaida) || !FCargaDAO) return;
  const std::string& wPrimeira = FLinhas[static_cast<size_t>(prLinhas.front())];
  const std::string wModelo = wPrimeira.size() >= 42 ? wPrimeira.substr(40, 2) : GetCampoTXT(wPrimeira, 41, 42);
  const int wChave = ChaveNotaRegistro50(ChaveNota(false, GetCampoTXT(wPrimeira, 31, 38), GetCampoTXT(wPrimeira, 43, 45),
                                                   Inteiro(GetCampoTXT(wPrimeira, 46, 51)), GetCampoTXT(wPrimeira, 3, 16)),
                                         TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(wModelo));
  if (wChave <= 0 || !FLancamentoSaidaDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(wChave)})) return;
  const int wCodTerNota = TDAOFactory::CampoInteiro(FLancamentoSaidaDAO, "BDCODTER");
  const int wAltNota = FLancamentoSaidaDAO->FindField("BDALTCODTER") ? TDAOFactory::CampoInteiro(FLancamentoSaidaDAO, "BDALTCODTER") : 0;
  const std::string wCNPJNota = FLancamentoSaidaDAO->FindField("BDCNPJ") ? TDAOFactory::CampoTexto(FLancamentoSaidaDAO, "BDCNPJ") : std::string();
  const std::string wNomeNota = FLancamentoSaidaDAO->FindField("BDNOMETER") ? TDAOFactory::CampoTexto(FLancamentoSaidaDAO, "BDNOMETER") : std::string();
  const std::string wUFNota = FLancamentoSaidaDAO->FindField("BDSIGLAUFTER") ? TDAOFactory::CampoTexto(FLancamentoSaidaDAO, "BDSIGLAUFTER") : std::string();
  // A party abroad has no document: the confirmation finds it by its name.
  const std::string wExteriorNota =
      TiraTodosSinais(wCNPJNota).empty() && UpperCase(Trim(wUFNota)) == "EX" ? Trim(wNomeNota) : std::string();
  // Every carried note adds its row, numbered after the rows the document has.
  int wOrdem = 0;
  for (FCargaDAO->First(); !FCargaDAO->Eof(); FCargaDAO->Next())
    if (TDAOFactory::CampoInteiro(FCargaDAO, "BDCODEMP") == FCodEmp && TDAOFactory::CampoInteiro(FCargaDAO, "BDCHAVE") == wChave)
      wOrdem = std::max(wOrdem, TDAOFactory::CampoInteiro(FCargaDAO, "BDORDEM"));
  auto wEscreve = [](TDAOFactory* d, const char* c, const Variant& v) {
    if (TField* f = d->FindField(c)) f->SetAsVariant(v);
  };
  for (int i : prLinhas) {
    const std::string& l = FLinhas[static_cast<size_t>(i)];
    FIndice = i;
    // The note's sender or recipient: its UF (52-53) and state registration (68-81), not the taker's.
    const std::string wParte = GetCampoTXT(l, 54, 67), wIEParte = GetCampoTXT(l, 68, 81), wUFParte = GetCampoTXT(l, 52, 53);
    const std::string wDocParte = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(TiraTodosSinais(SetCNPJ_CPF(wParte)));
    int wFrete = 0;
    if (FTransporteDAO && FTransporteDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(wChave)})) {
      wFrete = TDAOFactory::CampoInteiro(FTransporteDAO, "BDCIFFOB");
      FTransporteDAO->Edit();
      if (wFrete == 1) {
        FCodTer = FAltCodTer = 0;
        AddTerceiro(wParte, wIEParte, wUFParte);
        EscreveParticipante(FTransporteDAO, "BDREMETENTE", FCodTer, FAltCodTer, wDocParte);
        wEscreve(FTransporteDAO, "BDCNPJ", Variant(wDocParte));
        wEscreve(FTransporteDAO, "BDALTREMETENTE", Variant(FAltCodTer));
      } else {
        EscreveParticipante(FTransporteDAO, "BDREMETENTE", wCodTerNota, wAltNota, wCNPJNota, wExteriorNota);
        wEscreve(FTransporteDAO, "BDCNPJ", Variant(wCNPJNota));
        wEscreve(FTransporteDAO, "BDALTREMETENTE", Variant(wAltNota));
        if (FTransporteDAO->GetHugeFileForTpIntegracao()) {
          wEscreve(FTransporteDAO, "BDNOMETER", Variant(wNomeNota));
          wEscreve(FTransporteDAO, "BDSIGLAUFTER", Variant(wUFNota));
        }
      }
      FTransporteDAO->Post();
    }
    FCodTer = FAltCodTer = 0;
    FCargaDAO->Append();
    FCargaDAO->FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
    FCargaDAO->FieldByName("BDCHAVE").SetAsInteger(wChave);
    FCargaDAO->FieldByName("BDORDEM").SetAsInteger(++wOrdem);
    if (wFrete != 0) {
      EscreveParticipante(FCargaDAO, "BDCODTER", wCodTerNota, wAltNota, wCNPJNota, wExteriorNota);
      wEscreve(FCargaDAO, "BDNOMETER", Variant(wNomeNota));
      if (FCargaDAO->GetHugeFileForTpIntegracao()) wEscreve(FCargaDAO, "BDSIGLAUFTER", Variant(wUFNota));
      wEscreve(FCargaDAO, "BDCNPJ", Variant(wCNPJNota));
      wEscreve(FCargaDAO, "BDALTCODTER", Variant(wAltNota));
    } else {
      AddTerceiro(wParte, wIEParte, wUFParte);
      EscreveParticipante(FCargaDAO, "BDCODTER", FCodTer, FAltCodTer, wDocParte);
      wEscreve(FCargaDAO, "BDNOMETER", Variant(std::string()));
      wEscreve(FCargaDAO, "BDCNPJ", Variant(wDocParte));
      wEscreve(FCargaDAO, "BDALTCODTER", Variant(FAltCodTer));
    }
    FCargaDAO->FieldByName("BDDATAEMI").SetAsDateTime(Data(l, 82, 89));
    FCargaDAO->FieldByName("BDMODELNOTA").SetAsInteger(Inteiro(GetCampoTXT(l, 90, 91)));
    FCargaDAO->FieldByName("BDSERIENOTA").SetAsString(GetCampoTXT(l, 92, 94));
    FCargaDAO->FieldByName("BDNRNOTA").SetAsInteger(Inteiro(GetCampoTXT(l, 95, 100)));
    FCargaDAO->FieldByName("BDVALTOT").SetAsCurrency(Valor(l, 101, 114));
    FCargaDAO->Post();
    FCodTer = FAltCodTer = 0;
  }
}

// Register 76: a communication note, one header and one item a CFOP (its lines add up). At its last
// line its service items (77) are read and the exit is complete.
void TImportacaoSintegraMgr::SetRegistro76(const std::string& prLinha) {
  const std::string wChave = ChaveComunicacao(prLinha);
  const int wUltima = AbreDocumento(76, wChave);
  const int wInicio = FIndice;
  SetLinhasRegistro76(prLinha);
  const int wUltimaLida = std::max(wInicio, FIndice - 1);
  if (wUltima > wUltimaLida) return;
  FDocumentosAbertos.erase("76|" + wChave);
  if (const std::vector<int> c = LinhasDoDocumento(77, wChave); !c.empty()) {
    const int wIndice = FIndice, wTipo = FTipoRegistro;
    FTipoRegistro = 77;
    ItensRegistro77(c);
    FIndice = wIndice;
    FTipoRegistro = wTipo;
  }
  QuebraAliquotasDocumento("76|" + wChave);
  CheckWriteLancamentoSaida(false);
}

void TImportacaoSintegraMgr::SetLinhasRegistro76(const std::string& prLinha) {
  const std::string wCFOP = GetCampoTXT(prLinha, 47, 50);
  const bool wEntrada = !Saida(wCFOP);
  if (!GetCheckBoxChecked(wEntrada ? FEditckEntrada : FEditckSaida)) return;
  TNota r;
  r.FCNPJ = GetCampoTXT(prLinha, 3, 16);
  r.FIETer = GetCampoTXT(prLinha, 17, 30);
  r.FModelo = prLinha.size() >= 32 ? prLinha.substr(30, 2) : GetCampoTXT(prLinha, 31, 32);
  r.FSerie = GetCampoTXT(prLinha, 33, 36);
  r.FNrDocIni = r.FNrDocFim = Inteiro(GetCampoTXT(prLinha, 37, 46));
  r.FEmitente = GetCampoTXT(prLinha, 51, 51);
  r.FDataEmissao = Data(prLinha, 52, 59);
  r.FDtEmissao = FormatDateTime("dd/mm/yyyy", r.FDataEmissao);
  r.FUF = GetCampoTXT(prLinha, 60, 61);
  r.FUFTer = UpperCase(r.FUF);
  r.FSituacao = UpperCase(GetCampoTXT(prLinha, 126, 126));
  r.FCONDPGTO = std::max(0, FComboCondPgto->ItemIndex());
  r.FCIF_FOB = 0;
  if (!GetLancarNF(wEntrada ? 0 : 1, GetSituacaoNota(r.FSituacao), r.FDataEmissao)) return;
  const int wChave = SetCabecalhoNota(r, wEntrada, GetCampoTXT(prLinha, 52, 59));
  if (wChave <= 0) return;
  AnotaCabecalhoDocumento("76|" + ChaveComunicacao(prLinha), wEntrada ? 0 : 1, wChave);
  if (!wEntrada) FNotasRegistro76.emplace(r.FModelo + "|" + r.FSerie + "|" + IntToStr(r.FNrDocIni), wChave);
  auto wNota = [&](const std::string& l) {
    return GetCampoTXT(l, 52, 59) + "|" + GetCampoTXT(l, 37, 46) + "|" + GetCampoTXT(l, 33, 36) + "|" + GetCampoTXT(l, 47, 50) +
           "|" + GetCampoTXT(l, 31, 32);
  };
  const std::string wEsta = wNota(prLinha);
  const int wNat = Natureza(wCFOP);
  TImportacaoItemLancamentoEntSai* w = wEntrada ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada)
                                                : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida);
  const int n = static_cast<int>(FLinhas.size());
  int i = FIndice;
  for (; i < n && Tipo(FLinhas[static_cast<size_t>(i)]) == 76 && wNota(FLinhas[static_cast<size_t>(i)]) == wEsta; ++i) {
    const std::string& l = FLinhas[static_cast<size_t>(i)];
    const std::string wModelo = l.size() >= 32 ? l.substr(30, 2) : GetCampoTXT(l, 31, 32);
    const int wNum = Inteiro(GetCampoTXT(l, 37, 46));
    w->InicializaVariaveis();
    w->SetCodEmpLay(FCodEmp);
    w->SetChaveLay(wChave);
    w->SetCodNatLay(wNat);
    w->SetVlrContabLay(Valor(l, 62, 74));
    w->SetBaseICMSLay(Valor(l, 75, 87));
    w->SetVlrICMSLay(Valor(l, 88, 99));
    w->SetIsentasICMSLay(Valor(l, 100, 111));
    w->SetOutrasICMSLay(Valor(l, 112, 123));
    // The rate is a whole percentage.
    w->SetAliqICMSLay(Currency(Inteiro(GetCampoTXT(l, 124, 125))));
    w->SetDataEmissaoLay(Data(l, 52, 59));
    w->SetNumDocIniLay(wNum);
    if (!wEntrada) w->SetNumDocFimLay(wNum);
    w->SetSerieLay(GetCampoTXT(l, 33, 36));
    w->SetModeloLay(wModelo);
    w->SetEspecieLay(EspecieModelo(wModelo));
    w->SetCNPJLay(GetCampoTXT(l, 3, 16));
    w->SetRegistro(true, true, false, false);
  }
  FIndice = std::max(i, FIndice + 1);
}

// Register 77: the service items of a communication exit, one row each under the exit. Read with
// the last line of their note; a line whose note the file does not have is read here (it finds no
// exit and stores nothing).
void TImportacaoSintegraMgr::SetRegistro77(const std::string& prLinha) {
  if (static_cast<size_t>(FIndice) < FLinhaLida7177.size() && FLinhaLida7177[static_cast<size_t>(FIndice)]) return;
  auto wNota = [&](const std::string& l) {
    return GetCampoTXT(l, 23, 32) + "|" + GetCampoTXT(l, 19, 22) + "|" + GetCampoTXT(l, 33, 36) + "|" + GetCampoTXT(l, 17, 18);
  };
  const std::string wEsta = wNota(prLinha);
  const int n = static_cast<int>(FLinhas.size());
  std::vector<int> wLinhas;
  for (int i = FIndice; i < n && Tipo(FLinhas[static_cast<size_t>(i)]) == 77 && wNota(FLinhas[static_cast<size_t>(i)]) == wEsta; ++i)
    wLinhas.push_back(i);
  const int wFim = wLinhas.empty() ? FIndice : wLinhas.back();
  ItensRegistro77(wLinhas);
  FIndice = std::max(wFim + 1, FIndice + 1);
}

void TImportacaoSintegraMgr::ItensRegistro77(const std::vector<int>& prLinhas) {
  for (const int i : prLinhas) {
    if (static_cast<size_t>(i) < FLinhaLida7177.size()) FLinhaLida7177[static_cast<size_t>(i)] = true;
    const std::string& l = FLinhas[static_cast<size_t>(i)];
    FIndice = i;
    const std::string wCFOP = GetCampoTXT(l, 33, 36);
    if (!Saida(wCFOP) || !GetCheckBoxChecked(FEditckSaida) || !FComunicacaoDAO) continue;
    const std::string wTipo = GetCampoTXT(l, 37, 37);
    if (!wTipo.empty() && !isdigit(static_cast<unsigned char>(wTipo[0])))
      throw Exception("tipo de receita inválido: \"" + wTipo + "\"");
    FCodTer = FAltCodTer = 0;
    AddTerceiro(GetCampoTXT(l, 3, 16), std::string(), std::string());
    const std::string wModelo = l.size() >= 18 ? l.substr(16, 2) : GetCampoTXT(l, 17, 18);
    const auto it = FNotasRegistro76.find(wModelo + "|" + GetCampoTXT(l, 19, 22) + "|" + IntToStr(Inteiro(GetCampoTXT(l, 23, 32))));
    if (it == FNotasRegistro76.end()) continue;
    const int wChave = it->second;
    if (!FLancamentoSaidaDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(wChave)}) ||
        !FLancamentoItemSaidaDAO->SearchKey("BDCODEMP;BDCHAVE;BDCODNATORIGINAL",
                                            {Variant(FCodEmp), Variant(wChave), Variant(Natureza(wCFOP))}))
      continue;
    auto wEscreve = [&](const char* c, const Variant& v) {
      if (TField* f = FComunicacaoDAO->FindField(c)) f->SetAsVariant(v);
    };
    const std::string wCodigo = GetCampoTXT(l, 41, 51);
    const std::string wDocumento =
        TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(TiraTodosSinais(SetCNPJ_CPF(GetCampoTXT(l, 3, 16))));
    FComunicacaoDAO->Append();
    FComunicacaoDAO->FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
    FComunicacaoDAO->FieldByName("BDCHAVE").SetAsInteger(wChave);
    FComunicacaoDAO->FieldByName("BDORDEMTEL").SetAsInteger(Inteiro(GetCampoTXT(l, 38, 40)));
    EscreveParticipante(FComunicacaoDAO, "BDCODTER", FCodTer, FAltCodTer, wDocumento);
    // In the session the items' copy takes this column as the participant itself: the run's mark
    // stays in memory only.
    if (!FComunicacaoDAO->GetHugeFileForTpIntegracao()) wEscreve("BDALTCODTER", Variant(FAltCodTer));
    wEscreve("BDCNPJ", Variant(wDocumento));
    // The registry's service of the code (0 when it has none); the text is kept as written.
    wEscreve("BDCODPROD", Variant(ProdutoDoCodigo(wCodigo)));
    wEscreve("BDCODSAIDA", Variant(wCodigo));
    if (wTipo == "1" || wTipo == "2") wEscreve("BDTIPORECEITA", Variant(wTipo == "1" ? 0 : 1));
    wEscreve("BDQUANTIDADE", Variant(Quantidade(l, 52, 64)));
    wEscreve("BDVLRSER", Variant(Valor(l, 65, 76).ToDouble()));
    wEscreve("BDVLRDESC", Variant(Valor(l, 77, 88).ToDouble()));
    wEscreve("BDBASEICMS", Variant(Valor(l, 89, 100).ToDouble()));
    wEscreve("BDALIQICMS", Variant(static_cast<double>(Inteiro(GetCampoTXT(l, 101, 102)))));
    const std::string wDestino = GetCampoTXT(l, 103, 116);
    if (!wDestino.empty())
      wEscreve("BDCNPJDESTINO", Variant(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(TiraTodosSinais(wDestino))));
    wEscreve("BDCODTERMINAL", Variant(GetCampoTXT(l, 117, 126)));
    FComunicacaoDAO->Post();
  }
}

// ---- Product lines of register 54 -------------------------------------------------------------------

namespace uImportacaoSintegraDBMgr_ {

constexpr const char* cRastro[] = {"50", "51", "53", "54e", "54g"};

}  // namespace uImportacaoSintegraDBMgr_

void TImportacaoSintegraMgr::Rastro(const char* prTipo) {
  for (size_t i = 0; i < std::size(cRastro); ++i)
    if (std::string_view(cRastro[i]) == prTipo) FRastro.push_back(static_cast<uint8_t>(i));
}

std::vector<std::string> TImportacaoSintegraMgr::GetRastro() const {
  std::vector<std::string> w;
  w.reserve(FRastro.size());
  for (uint8_t i : FRastro) w.emplace_back(cRastro[i]);
  return w;
}

void TImportacaoSintegraMgr::SetRegistro54() {
  if (!FCarregouProdutosAux) {
    Rastro("54e");
    EstagiaRegistro54();
  } else {
    Rastro("54g");
    GravaRegistro54();
  }
}

namespace uImportacaoSintegraDBMgr_ {

// The marks of a line of FLinhas54: the expense line of the row before it, a line whose note and
// CFOP were written (no row is read from it again), a line whose row GetProdutosAux keeps.
constexpr uint8_t cDespesa54 = 1, cConsumida54 = 2, cGuardada54 = 4;

}  // namespace uImportacaoSintegraDBMgr_

std::string TImportacaoSintegraMgr::ChaveLinha54(const std::string& l) {
  const std::string wCFOP = GetCampoTXT(l, 28, 31);
  return ChaveProdutoNota(Saida(wCFOP) ? 1 : 0,
                          TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(l.size() >= 18 ? l.substr(16, 2) : GetCampoTXT(l, 17, 18)),
                          GetCampoTXT(l, 19, 21), Inteiro(GetCampoTXT(l, 22, 27)), GetCampoTXT(l, 3, 16), Natureza(wCFOP));
}

std::string TImportacaoSintegraMgr::ChaveLinha53(const std::string& l) {
  const std::string wCFOP = GetCampoTXT(l, 52, 55);
  const std::string wModelo = l.size() >= 42 ? l.substr(40, 2) : GetCampoTXT(l, 41, 42);
  return ChaveProdutoNota(Saida(wCFOP) ? 1 : 0, TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(wModelo), GetCampoTXT(l, 43, 45),
                          Inteiro(GetCampoTXT(l, 46, 51)), GetCampoTXT(l, 3, 16), Natureza(wCFOP));
}

void TImportacaoSintegraMgr::DespesaLinha54(TProdutoSintegra& u, const std::string& l) {
  const int wItem = Inteiro(GetCampoTXT(l, 35, 37));
  const Currency v = Valor(l, 75, 86);
  if (wItem == 991) u.Frete = v;
  else if (wItem == 992) u.Seguro = v;
  else if (wItem == 999) u.DespAcess = v;
}

TProdutoSintegra TImportacaoSintegraMgr::ProdutoLinha54(const std::string& l, int prLinha) {
  const std::string wCFOP = GetCampoTXT(l, 28, 31);
  TProdutoSintegra p;
  p.Movimento = Saida(wCFOP) ? 1 : 0;
  p.Linha = prLinha + 1;
  p.CNPJ = GetCampoTXT(l, 3, 16);
  p.Modelo = TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(l.size() >= 18 ? l.substr(16, 2) : GetCampoTXT(l, 17, 18));
  p.Serie = GetCampoTXT(l, 19, 21);
  p.NumDoc = Inteiro(GetCampoTXT(l, 22, 27));
  p.CodNat = Natureza(wCFOP);
  p.CST = GetCampoTXT(l, 32, 34);
  // A code that is not a number keeps its text; its number is 0.
  p.CodProdArq = GetCampoTXT(l, 38, 51);
  p.CodProd = ProdutoDoCodigo(p.CodProdArq);
  p.Qtd = Quantidade(l, 52, 62);
  p.Vlr = Valor(l, 63, 74);
  p.Desc = Valor(l, 75, 86);
  p.BCICMS = Valor(l, 87, 98);
  p.BCST = Valor(l, 99, 110);
  p.VlrIPI = Valor(l, 111, 122);
  // The layout's one rate is the ICMS rate (the export writes the line's); a line with an ST base
  // also takes it as its ST rate.
  const Currency wAliq = Valor(l, 123, 126);
  p.AliqICMS = wAliq;
  if (p.BCST.Raw() > 0) p.AliqST = wAliq;
  return p;
}

void TImportacaoSintegraMgr::EstagiaRegistro54() {
  FCarregouProdutosAux = true;
  const int n = static_cast<int>(FLinhas.size());
  // An expense line (items 991 to 999) completes the product row made just before it when that row
  // is of its own note and CFOP: after a note left out (its direction not imported) it finds no
  // row of its note and sets nothing. Before any row it is a product line of its own.
  std::string wUltima;
  bool wTemProduto = false;
  for (; FIndice < n; ++FIndice) {
    const std::string l = FLinhas[static_cast<size_t>(FIndice)];
    // A line refused with its note is left empty: the run goes on past it.
    if (l.empty()) continue;
    if (Trim(l).empty() || Tipo(l) != 54) break;
    const int wItem = Inteiro(GetCampoTXT(l, 35, 37));
    if (wTemProduto && wItem >= 991 && wItem <= 999) {
      if (std::string wNota = ChaveLinha54(l); wNota == wUltima)
        FLinhas54.push_back({HashNota(wNota), static_cast<uint32_t>(FIndice), cDespesa54});
      continue;
    }
    if (!GetCheckBoxChecked(Saida(GetCampoTXT(l, 28, 31)) ? FEditckSaida : FEditckEntrada)) continue;
    wTemProduto = true;
    wUltima = ChaveLinha54(l);
    FLinhas54.push_back({HashNota(wUltima), static_cast<uint32_t>(FIndice), 0});
    // The registry's product of each code is asked in the order of the file.
    ProdutoDoCodigo(GetCampoTXT(l, 38, 51));
  }
  FLinhas54.shrink_to_fit();
  std::sort(FLinhas54.begin(), FLinhas54.end(),
            [](const TLinha54& a, const TLinha54& b) { return std::tie(a.Nota, a.Linha) < std::tie(b.Nota, b.Linha); });
  // Register 53 gives the ICMS retained of a note and CFOP, which its product lines share.
  for (size_t i = 0; i < FLinhas.size(); ++i)
    if (const std::string l = FLinhas[i]; Tipo(l) == 53) FLinhas53.emplace_back(HashNota(ChaveLinha53(l)), static_cast<uint32_t>(i));
  std::sort(FLinhas53.begin(), FLinhas53.end());
  // The notes are read next, from the first register 50 (without one, after the run).
  if (FIndicePri50 > 0) {
    FIndice = FIndicePri50;
    FIndicePri50 = 0;
  }
}

TProdutoSintegra* TImportacaoSintegraMgr::Produto(int prNumero) {
  const auto it = FProdutos.find(prNumero);
  return it == FProdutos.end() ? nullptr : &it->second;
}

const std::vector<int>* TImportacaoSintegraMgr::ProdutosDaNota(const std::string& prChave) {
  if (const auto it = FProdutosPorNota.find(prChave); it != FProdutosPorNota.end())
    return it->second.Produtos.empty() ? nullptr : &it->second.Produtos;
  const uint64_t h = HashNota(prChave);
  auto wIni = std::lower_bound(FLinhas54.begin(), FLinhas54.end(), h, [](const TLinha54& a, uint64_t b) { return a.Nota < b; });
  TProdutosNota wNota;
  for (auto it = wIni; it != FLinhas54.end() && it->Nota == h; ++it) {
    if (it->Marcas & cConsumida54) continue;
    const std::string l = FLinhas[it->Linha];
    // Another note and CFOP of the same hash.
    if (l.empty() || ChaveLinha54(l) != prChave) continue;
    wNota.Indices.push_back(static_cast<uint32_t>(it - FLinhas54.begin()));
    if (it->Marcas & cDespesa54) {
      // The row just before it in the file, which is of this note and CFOP.
      if (!wNota.Produtos.empty()) DespesaLinha54(FProdutos[wNota.Produtos.back()], l);
      continue;
    }
    const int wNumero = ++FProximoProduto;
    FProdutos.emplace(wNumero, ProdutoLinha54(l, static_cast<int>(it->Linha)));
    wNota.Produtos.push_back(wNumero);
  }
  if (wNota.Produtos.empty()) return nullptr;
  // Each line with an ST base takes its share of the ICMS retained that register 53 gives its note
  // and CFOP, by its ST base; the last line with a base takes what the rounding left.
  bool wTem53 = false;
  Currency wRetido;
  for (auto it = std::lower_bound(FLinhas53.begin(), FLinhas53.end(), std::make_pair(h, uint32_t(0)));
       it != FLinhas53.end() && it->first == h; ++it) {
    const std::string l = FLinhas[it->second];
    if (l.empty() || ChaveLinha53(l) != prChave) continue;
    wTem53 = true;
    wRetido = wRetido + Valor(l, 70, 82);
  }
  if (wTem53) {
    Currency wBases;
    for (int i : wNota.Produtos) wBases = wBases + FProdutos[i].BCST;
    if (wBases > Currency()) {
      Currency wResto = wRetido, wBasesResto = wBases;
      for (int i : wNota.Produtos) {
        TProdutoSintegra& p = FProdutos[i];
        if (!(p.BCST > Currency())) continue;
        wBasesResto = wBasesResto - p.BCST;
        p.VlrST = wBasesResto > Currency()
                      ? RoundCurrency(Currency(wRetido.ToDouble() * p.BCST.ToDouble() / wBases.ToDouble()), 2)
                      : wResto;
        wResto = wResto - p.VlrST;
      }
    }
  }
  if (!FNotaEmLeitura.empty()) FProdutosLidosDaNota[FNotaEmLeitura].push_back(prChave);
  auto& r = FProdutosPorNota[prChave] = std::move(wNota);
  return &r.Produtos;
}

void TImportacaoSintegraMgr::SoltaProdutos(const std::string& prChave, bool prConsumida) {
  const auto it = FProdutosPorNota.find(prChave);
  if (it == FProdutosPorNota.end()) return;
  bool wGuardar = FGuardaProdutos;
  for (uint32_t i : it->second.Indices) {
    if (FLinhas54[i].Marcas & cGuardada54) wGuardar = false;
    if (prConsumida) FLinhas54[i].Marcas |= cConsumida54;
    if (FGuardaProdutos) FLinhas54[i].Marcas |= cGuardada54;
  }
  for (int i : it->second.Produtos) {
    const auto p = FProdutos.find(i);
    if (p == FProdutos.end()) continue;
    if (wGuardar) FProdutosGuardados.push_back(p->second);
    FProdutos.erase(p);
  }
  FProdutosPorNota.erase(it);
}

void TImportacaoSintegraMgr::SoltaProdutosNota(const std::string& prChaveNota) {
  const auto it = FProdutosLidosDaNota.find(prChaveNota);
  if (it == FProdutosLidosDaNota.end()) return;
  const std::vector<std::string> wChaves = std::move(it->second);
  FProdutosLidosDaNota.erase(it);
  for (const std::string& c : wChaves) SoltaProdutos(c, false);
}

void TImportacaoSintegraMgr::GuardaProdutosRestantes() {
  // The rows held, then those of the lines no note asked for, in the order of the file.
  std::vector<std::string> wChaves;
  for (const auto& [c, r] : FProdutosPorNota) wChaves.push_back(c);
  for (const std::string& c : wChaves) SoltaProdutos(c, false);
  for (size_t i = 0; i < FLinhas54.size(); ++i) {
    if (FLinhas54[i].Marcas & (cConsumida54 | cGuardada54)) continue;
    const std::string l = FLinhas[FLinhas54[i].Linha];
    if (l.empty()) continue;
    const std::string c = ChaveLinha54(l);
    const std::string wNota = std::move(FNotaEmLeitura);
    FNotaEmLeitura.clear();
    if (ProdutosDaNota(c)) SoltaProdutos(c, false);
    FNotaEmLeitura = wNota;
    FLinhas54[i].Marcas |= cGuardada54;
  }
  std::stable_sort(FProdutosGuardados.begin(), FProdutosGuardados.end(),
                   [](const TProdutoSintegra& a, const TProdutoSintegra& b) { return a.Linha < b.Linha; });
}

void TImportacaoSintegraMgr::GravaRegistro54() {
  const int n = static_cast<int>(FLinhas.size());
  const int wInicio = FIndice;
  // The notes wrote theirs when they were complete; what is left are rows linked since.
  if (GetCheckBoxChecked(FEditckLancamentoProduto)) {
    std::vector<int> wLinhas;
    for (const auto& [i, p] : FProdutos) wLinhas.push_back(i);
    std::sort(wLinhas.begin(), wLinhas.end());
    GravaProdutosItens(wLinhas);
  }
  // The register 54 run is passed over.
  for (FIndice = wInicio; FIndice < n && Tipo(FLinhas[static_cast<size_t>(FIndice)]) == 54; ++FIndice) {
  }
}

void TImportacaoSintegraMgr::GravaProdutosItens(const std::vector<int>& prLinhas) {
  {
    std::vector<const TProdutoSintegra*> wLinhas;
    for (int i : prLinhas) {
      TProdutoSintegra* p = Produto(i);
      // A row let go was written with its note.
      if (!p || p->Chave <= 0 || p->Ordem <= 0 || p->Gravado) continue;
      p->Gravado = true;
      wLinhas.push_back(p);
    }
    std::stable_sort(wLinhas.begin(), wLinhas.end(), [](const TProdutoSintegra* a, const TProdutoSintegra* b) {
      return std::tie(a->Movimento, a->Chave, a->Ordem, a->Linha) < std::tie(b->Movimento, b->Chave, b->Ordem, b->Linha);
    });
    std::string wDapiAnterior;
    for (const TProdutoSintegra* p : wLinhas) {
      const bool wEntrada = p->Movimento == 0;
      TImportacaoMovProPadrao* w = wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                            : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
      TDAOFactory* wItens = wEntrada ? static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO) : FLancamentoItemSaidaDAO;
      // The writer works under the item of the row.
      wItens->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(p->Chave), Variant(p->Ordem)});
      w->InicializaVariaveis();
      // What register 54 does not carry is 0 on the line, as the note's other roads store it.
      w->ZeraValoresNaoInformados();
      w->SetCodEmpLay(FCodEmp);
      w->SetChaveLay(p->Chave);
      w->SetOrdemLay(p->Ordem);
      w->SetCodNatLay(p->CodNat);
      w->SetCodProdLay(p->CodProd);
      w->SetCodProdArqLay(p->CodProdArq);
      w->SetQtdItemLay(p->Qtd);
      w->SetVlrItemLay(p->Vlr);
      w->SetVlrDescLay(p->Desc);
      w->SetBCICMSLay(p->BCICMS);
      w->SetBCSTLay(p->BCST);
      w->SetVlrIPILay(p->VlrIPI);
      w->SetAliqICMSLay(p->AliqICMS);
      w->SetAliqSTLay(p->AliqST);
      if (!p->CST.empty()) w->SetCSTICMSLay(p->CST);
      w->SetVlrFreteLay(p->Frete);
      w->SetVlrSeguroLay(p->Seguro);
      w->SetVlrDespAcessoriaLay(p->DespAcess);
      w->SetOrigemProduto(topSaida);
      if (p->BCICMS.Raw() > 0 && p->AliqICMS.Raw() > 0)
        w->SetVlrICMSLay(RoundCurrency(Currency(p->BCICMS.ToDouble() * p->AliqICMS.ToDouble() / 100.0), 2));
      // The ST value is the line's share of its register 53; without one, its base at its rate.
      if (p->VlrST >= Currency()) w->SetVlrSTLay(p->VlrST);
      else if (p->BCST.Raw() > 0)
        w->SetVlrSTLay(RoundCurrency(Currency(p->BCST.ToDouble() * p->AliqST.ToDouble() / 100.0), 2));
      if (wEntrada) w->SetCNPJTerLay(p->CNPJ);
      // Minas Gerais: when the item's product lines add up to it, its DAPI rows are built from them.
      if (FEhDeMG) SetDapiProduto(*p, w, wItens, wDapiAnterior);
      w->SetRegistro(true, false, false);
      if (FEhDeMG) w->SetImportouDapiValoresNF(true);
      {
        const std::string wCodigo = CodigoProdutoRegistro(p->CodProdArq);
        FlistaCodprod[Trim(wCodigo)] = wCodigo + "|" + IntToStr(p->CodNat);
      }
      // A plan that changed the product line's nature changes its item's too.
      TDAOFactory* wPro = wEntrada ? static_cast<TDAOFactory*>(FImportacaoMovProEnt->GetDAOMovProd())
                                   : static_cast<TDAOFactory*>(FImportacaoMovProSai->GetDAOMovProd());
      const int wNatPro = wPro ? TDAOFactory::CampoInteiro(wPro, "BDCODNAT") : 0;
      if (wNatPro > 0 && wNatPro != p->CodNat &&
          wItens->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(p->Chave), Variant(p->Ordem)}) &&
          TDAOFactory::CampoInteiro(wItens, "BDCODNAT") != wNatPro) {
        wItens->Edit();
        wItens->FieldByName("BDCODNAT").SetAsInteger(wNatPro);
        wItens->Post();
      }
    }
  }
}

// ---- Inventory (register 74) and products (register 75) --------------------------------------------

void TImportacaoSintegraMgr::SetExisteReg74() {
  FExisteReg74 = std::any_of(FLinhas.begin(), FLinhas.end(), [](const std::string& l) { return Trim(l).rfind("74", 0) == 0; });
}

void TImportacaoSintegraMgr::SetDadosProduto() {
  FSetouProduto = true;
  if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo dados do cadastro de produtos (Registro 75)...");
  const int n = static_cast<int>(FLinhas.size());
  for (int i = 0; i < n; ++i) {
    const std::string& l = FLinhas[static_cast<size_t>(i)];
    const int t = Tipo(l);
    if (t > 75) break;
    if (t != 75) continue;
    // A failing line names itself.
    FTipoRegistro = 75;
    FIndice = i;
    SetRegistro75(l);
  }
  FIndice = 0;
  FTipoRegistro = 0;
}

void TImportacaoSintegraMgr::SetRegistro75(const std::string& prLinha) {
  if (!GetCheckBoxChecked(FEditckProdutos) || Tipo(prLinha) != 75 || !FImportacaoCadProdutos) return;
  // The code is text: one that is no number is kept as written (the registry's code is its own).
  const std::string wCodigo = GetCampoTXT(prLinha, 19, 32);
  // Zeros alone are the code of lines without a product (the export describes it all the same):
  // no product to register.
  if (wCodigo.find_first_not_of('0') == std::string::npos) return;
  const std::string wDescricao = GetCampoTXT(prLinha, 41, 93);
  TImportacaoCadProdutos* w = FImportacaoCadProdutos;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetRefProdLay(YearOf(GetDataIni()) * 100 + MonthOf(GetDataIni()));
  w->SetCodProdLay(CodigoProdutoRegistro(wCodigo));
  w->SetNCMProdLay(Inteiro(GetCampoTXT(prLinha, 33, 40)));
  w->SetDescProdLay(wDescricao);
  w->SetApelidoLay(Copy(wDescricao, 1, 30));
  w->SetApeUnimedLay(GetCampoTXT(prLinha, 94, 99));
  w->SetCodTipoLay(cOrigemSintegra);
  w->SetOrigemProduto(topSaida);
  // The registry holds only the products looked up: the company's product of the code is also
  // searched in the database, so that a second run updates it.
  const int wProd = w->SetRegistro(true);
  if (wProd > 0) FProdutosRegistro75[CodigoProdutoRegistro(wCodigo)] = wProd;
  FDadosRegistro75[wCodigo] = {wDescricao, Inteiro(GetCampoTXT(prLinha, 33, 40))};
}

namespace uImportacaoSintegraDBMgr_ {

// The company's product of a registry code (0: none). The file's code reaches the statement only as
// a quoted literal.
int ProdutoRegistrado(int prCodEmp, const std::string& prCodigo) {
  TTextoSQL q("SELECT FIRST 1 BDCODPROD FROM TCADPRO_VINC WHERE BDCODEMP = ");
  q << prCodEmp << " AND BDCODSAIDA = ";
  q.Literal(prCodigo);
  const Variant v = TConexaoBanco::Atual().ValorSQL(q.Texto());
  return v.IsNull() ? 0 : Inteiro(Trim(v.AsString()));
}

}  // namespace uImportacaoSintegraDBMgr_

std::string TImportacaoSintegraMgr::CodigoProdutoRegistro(const std::string& prCodigo) {
  const std::string wCodigo = Trim(prCodigo);
  const size_t p = wCodigo.find_first_not_of('0');
  // A code of zeros alone is the number 0.
  const std::string wSemZeros = p == std::string::npos ? (wCodigo.empty() ? wCodigo : std::string("0")) : wCodigo.substr(p);
  if (wSemZeros == wCodigo) return wCodigo;
  if (const auto it = FCodigosProdutoRegistro.find(wCodigo); it != FCodigosProdutoRegistro.end()) return it->second;
  const std::string w = uImportacaoSintegraDBMgr_::ProdutoRegistrado(FCodEmp, wCodigo) > 0 ? wCodigo : wSemZeros;
  FCodigosProdutoRegistro.emplace(wCodigo, w);
  return w;
}

int TImportacaoSintegraMgr::ProdutoDoCodigo(const std::string& prCodigo) {
  const std::string wCodigo = CodigoProdutoRegistro(prCodigo);
  if (wCodigo.empty()) return 0;
  if (const auto it = FProdutosRegistro75.find(wCodigo); it != FProdutosRegistro75.end()) return it->second;
  auto it = FProdutosCodigo.find(wCodigo);
  if (it == FProdutosCodigo.end())
    it = FProdutosCodigo.emplace(wCodigo, uImportacaoSintegraDBMgr_::ProdutoRegistrado(FCodEmp, wCodigo)).first;
  if (it->second > 0) return it->second;
  // A number the registry does not know stays the number, which the export writes back as it is.
  return Inteiro(wCodigo);
}

void TImportacaoSintegraMgr::SetRegistro74(const std::string& prLinha) {
  if (!GetCheckBoxChecked(FEditckInventario) || !FLancInventarioDAO) return;
  ++FSeqLancInventario;
  FCodTer = FAltCodTer = 0;
  const TDateTime wData = Data(prLinha, 3, 10);
  const std::string wCodigo = GetCampoTXT(prLinha, 11, 24);
  double wQtd = Quantidade(prLinha, 25, 37);
  const Currency wTotal = Valor(prLinha, 38, 50);
  if (wQtd == 0) {
    // A quantity 0 is stored as 1, the unit value being the total: the row keeps its value and
    // the accountant is told.
    wQtd = 1;
    ++FInventarioQtdZero;
    FInconsistencias->Add_Atencao("Registro 74 na linha " + IntToStr(FIndice + 1) + ", produto " + wCodigo +
                                  ": quantidade zero gravada como 1, com valor unitário igual ao total.");
  }
  int wPosse = Inteiro(GetCampoTXT(prLinha, 51, 51));
  if (wPosse < 1 || wPosse > 3) wPosse = 1;
  TOKA_EMP_TMOVINVMGR* d = FLancInventarioDAO;
  auto wEscreve = [d](const char* c, const Variant& v) {
    if (TField* f = d->FindField(c)) f->SetAsVariant(v);
  };
  d->Append();
  d->FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  d->FieldByName("BDCHAVE").SetAsInteger(FSeqLancInventario);
  d->FieldByName("BDREFINV").SetAsInteger(DateToRef(wData));
  const int wProd = ProdutoDoCodigo(wCodigo);
  if (wProd > 0) d->FieldByName("BDCODPROD").SetAsInteger(wProd);
  d->FieldByName("BDCODSTATUSLAN").SetAsInteger(2);
  wEscreve("BDDESCPROD", Variant(std::string()));
  wEscreve("BDCODPRODARQ", Variant(wCodigo));
  wEscreve("BDCODSAIDA", Variant(wCodigo));
  d->FieldByName("BDQTDINV").SetAsCurrency(RoundCurrency(Currency(wQtd), 4));
  d->FieldByName("BDVLRUNITINV").SetAsFloat(wTotal.ToDouble() / wQtd);
  // The register's total as it is (the SPED and the inventory file store theirs too).
  d->FieldByName("BDVLRTOTALINV").SetAsCurrency(wTotal);
  d->FieldByName("BDCODPOSSE").SetAsInteger(wPosse);
  d->FieldByName("BDCODTIPO").SetAsInteger(cOrigemSintegra);
  wEscreve("BDTIPOLANINCLU", Variant(cOrigemSintegra));
  wEscreve("BDALTCODPROD", Variant(1));
  // The owner or holder: a participant when the document has a digit other than 0.
  const std::string wDoc = Trim(SetCNPJ_CPF(GetCampoTXT(prLinha, 52, 65)));
  const std::string wDigitos = TiraTodosSinais(wDoc);
  if (!wDigitos.empty() && wDigitos.find_first_not_of("0123456789") == std::string::npos &&
      wDigitos.find_first_not_of('0') != std::string::npos)
    AddTerceiro(wDoc, GetCampoTXT(prLinha, 66, 79), GetCampoTXT(prLinha, 80, 81));
  if (FCodTer > 0) d->FieldByName("BDCODTER").SetAsInteger(FCodTer);
  wEscreve("BDCNPJ", Variant(wDoc));
  wEscreve("BDALTCODTER", Variant(FAltCodTer));
  wEscreve("BDORIGEMPROD", Variant(2));
  wEscreve("BDORDVINCPRO", Variant(++FOrdVincProInv));
  d->Post();
  FCodTer = FAltCodTer = 0;
}

void TImportacaoSintegraMgr::SetTipoitem(const std::vector<std::string>& prlistaCodprod) {
  // The run's products are held by the registry until the review: their item type is set there,
  // so that no code of the file ever reaches a statement.
  if (!FCadProVincDAO || FCadProVincDAO->IsEmpty() || !FCadProVincDAO->FindField("BDCODTIPOSER")) return;
  std::map<std::string, int> wNaturezas;
  for (const std::string& t : prlistaCodprod) {
    const size_t p = t.find('|');
    const std::string wCodigo = Trim(t.substr(0, p));
    int wNat = 0;
    if (p == std::string::npos || !TryStrToInt(Trim(t.substr(p + 1)), wNat)) wNat = 1;
    wNaturezas[wCodigo] = wNat;
  }
  for (const auto& [wCodigo, wNat] : wNaturezas) {
    // The nature's item type, 1 when it has none; a nature not registered gives none.
    TTextoSQL q("SELECT COALESCE(BDCODTIPOSER, 1) FROM OKA_BASE_TNATOP WHERE BDCODNAT = ");
    q << wNat;
    const Variant wTipo = TConexaoBanco::Atual().ValorSQL(q.Texto());

    for (FCadProVincDAO->First(); !FCadProVincDAO->Eof(); FCadProVincDAO->Next()) {
      if (TDAOFactory::CampoInteiro(FCadProVincDAO, "BDCODEMP") != FCodEmp ||
          Trim(TDAOFactory::CampoTexto(FCadProVincDAO, "BDCODSAIDA")) != wCodigo)
        continue;
      FCadProVincDAO->Edit();
      if (wTipo.IsNull()) FCadProVincDAO->FieldByName("BDCODTIPOSER").Clear();
      else FCadProVincDAO->FieldByName("BDCODTIPOSER").SetAsInteger(wTipo.AsInteger());
      FCadProVincDAO->Post();
    }
  }
}

// ---- The review ------------------------------------------------------------------------------------

void TImportacaoSintegraMgr::ChamaProcessoTreeView() {
  FImportacaoVazia = true;
  if (!FLancamentoEntradaDAO) return;
  const bool wProdutos = GetCheckBoxChecked(FEditckProdutos) && FCadProVincDAO && !FCadProVincDAO->IsEmpty();
  const bool wInventario = GetCheckBoxChecked(FEditckInventario) && FExisteReg74 && FLancInventarioDAO &&
                           !FLancInventarioDAO->IsEmpty();
  // The readings are staged in their session tables: they count by what the run wrote.
  const bool wReducoes = FReducaoZDAO && (FSeqRedZ > 0 || FSeqMaq > 0);
  // The exits are in their session table.
  bool wSemSaidas = FLancamentoSaidaDAO->IsEmpty();
  if (wSemSaidas && FLancamentoSaidaDAO->GetHugeFileForTpIntegracao() && FLancamentoSaidaDAO->GetSessaoImp() > 0) {
    TTextoSQL q("select count(*) from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = ");
    q << FLancamentoSaidaDAO->GetSessaoImp();
    wSemSaidas = TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def() == 0;
  }
  const bool wVazia = FLancamentoEntradaDAO->IsEmpty() && wSemSaidas && FParticipanteDAO->IsEmpty() &&
                      !wProdutos && !wInventario && !wReducoes;
  if (wVazia) {
    // Unattended, the caller tells it with its counts: it is no finding of the file.
    if (!(GetExecucaoDesassistida() || RespondedorDesassistidoAtivo()))
      MessageDlgKVT(cSemDados, mtInformation, TMsgDlgButtons{mbOK}, 0);
    return;
  }
  FListaDAO.clear();
  if (wProdutos) {
    FListaDAO.push_back(FUnidadeMedidaDAO);
    FListaDAO.push_back(FCadProVincDAO);
  }
  if (GetCheckBoxChecked(FEditckParticipantes)) FListaDAO.push_back(FParticipanteDAO);
  FListaDAO.push_back(FLancamentoEntradaDAO);
  FListaDAO.push_back(FLancamentoSaidaDAO);
  if (wInventario) FListaDAO.push_back(FLancInventarioDAO);
  if (wReducoes) {
    FListaDAO.push_back(FMaquinaMRCDAO);
    FListaDAO.push_back(FReducaoZDAO);
  }
  FImportacaoVazia = false;
  if (FDAOAcoesTroca) FDAOAcoesTroca->SalvaLogImportacao();
  const std::vector<TObjetoTela> wObjetos = {TObjetoTela::Inteiro(FCodEmp), TObjetoTela(FInconsistencias),
                                             TObjetoTela(static_cast<TComponent*>(this))};
  TComponent* wDono = GetDonoExecucao() ? GetDonoExecucao() : Owner();
  std::vector<TComponent*> wDAOs(FListaDAO.begin(), FListaDAO.end());
  TPackagesUtil::CarregaFormParamsObjListaDAO(cTelaRevisao, wDono, wDAOs, wObjetos, wDAOs.front());
}


// ---- Register 60: cash-register readings -------------------------------------------------------------

namespace uImportacaoSintegraReg60_ {

// The session packets of the machines and readings: the rows under a reading go with it.
void JuntaSessao60(TDAOFactory* prDAO, std::vector<TDAOFactory*>& prLista) {
  if (!prDAO || !prDAO->GetHugeFileForTpIntegracao()) return;
  if (std::find(prLista.begin(), prLista.end(), prDAO) == prLista.end()) prLista.push_back(prDAO);
  for (TDAOFactory* f : prDAO->GetAggregates()) JuntaSessao60(f, prLista);
}

void EnviaSessao60(TDAOFactory* prDAO) {
  std::vector<TDAOFactory*> w;
  JuntaSessao60(prDAO, w);
  for (auto i = w.rbegin(); i != w.rend(); ++i) (*i)->CommitRetanning();
  for (TDAOFactory* f : w) f->pLimparDao();
}

// The rate of a 60A code or a 60I tax situation: its digits with two decimals.
Currency Aliquota60(const std::string& prCodigo) {
  return LeValorCampo("alíquota", prCodigo, uImportacaoSintegraDBMgr_::cValorSintegra);
}

}  // namespace uImportacaoSintegraReg60_

bool TImportacaoSintegraMgr::GetDentroPeriodo(TDateTime prData) const {
  return !(prData < GetDataIni()) && !(GetDataFim() < prData);
}

void TImportacaoSintegraMgr::SetRegistro60() {
  // Without the cash-register option the driver passes over the lines one by one.
  if (!FReducaoZDAO) return;
  if (FCodNatRedZ == 0 && FCodNatSTRedZ == 0 && FCodNatISSRedZ == 0) {
    FCodNatRedZ = FOpcoes60.CodNat;
    FCodNatSTRedZ = FOpcoes60.CodNatST;
    FCodNatISSRedZ = FOpcoes60.CodNatISS;
    FCondPgto = FOpcoes60.CondPgto;
  }
  const int n = static_cast<int>(FLinhas.size());
  while (FIndice < n) {
    const std::string& l = FLinhas[static_cast<size_t>(FIndice)];
    if (Trim(l).empty() || Tipo(l) != 60) break;
    const char c = l.size() > 2 ? static_cast<char>(std::toupper(static_cast<unsigned char>(l[2]))) : ' ';
    if (c == 'M') {
      SetMaquinasMRC(l);
      SetRegistro60M(l);
      FSeqAliquotasICMS_RedZ = FSeqAliquotasISS_RedZ = FOrdemVarCFOP = 0;
    } else if (c == 'A') {
      SetRegistro60A(l);
    } else if (c == 'I') {
      SetRegistro60I(l);
    }
    // 60D and 60R are not read.
    ++FIndice;
    if (FStatus) FStatus->setPrimaryStatusProgress(static_cast<int>(static_cast<long long>(FIndice) * 100 / (n + 1)));
  }
}

void TImportacaoSintegraMgr::SetMaquinasMRC(const std::string& prLinha) {
  TGravadores60& g = *FGravadores60;
  const int wNr = Inteiro(GetCampoTXT(prLinha, 32, 34));
  const std::string wSerie = GetCampoTXT(prLinha, 12, 31);
  if (g.FMaquinas.count({wNr, wSerie})) return;
  ++FSeqMaq;
  TOKA_BASE_TCADMAQMRCMGR* m = FMaquinaMRCDAO;
  TOKA_BASE_TCADMAQMRCMGR* e = m->GetDAOMaqMRCExistentes();
  const bool wExiste = e && e->SearchKey("BDNRMAQ;BDSERIEMAQ", {Variant(wNr), Variant(wSerie)});
  const int wRegistrada = wExiste ? e->FieldByName("BDORDEMMAQ").AsInteger() : 0;
  m->Append();
  m->FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  m->FieldByName("BDORDEMMAQ").SetAsInteger(FSeqMaq);
  m->FieldByName("BDNRMAQ").SetAsInteger(wNr);
  m->FieldByName("BDSERIEMAQ").SetAsString(wSerie);
  // ECF, the third value of the machine types (PDV, machine, ECF, 2E).
  m->FieldByName("BDTIPOMAQ").SetAsInteger(2);
  if (wExiste) {
    if (TField* f = m->FindField("BDEDITCHAVE")) f->SetAsInteger(wRegistrada);
    for (const char* c : {"BDVALGTINI", "BDSERIE", "BDESPECIE"})
      if (TField* f = m->FindField(c); f && e->FindField(c)) f->SetAsVariant(e->FieldByName(c).AsVariant());
  }
  m->SetSESSAO(m->GetSessaoImp());
  m->Post();
  g.FMaquinas[{wNr, wSerie}] = {FSeqMaq, wRegistrada};
}

void TImportacaoSintegraMgr::SetRegistro60M(const std::string& prLinha) {
  FLeitura60M = false;
  const TDateTime wData = Data(prLinha, 4, 11);
  if (!GetDentroPeriodo(wData)) return;
  FLeitura60M = true;
  TGravadores60& g = *FGravadores60;
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  // The reading before goes to the session with every row under it, before this one begins.
  if (FSeqRedZ > 0) uImportacaoSintegraReg60_::EnviaSessao60(z);
  // The reading's key comes from the server: a key counted from 1 in each run would meet the
  // company's stored readings at the confirmation.
  FSeqRedZ = z->GetChaveRedZ(FCodEmp, 0);
  const int wNr = Inteiro(GetCampoTXT(prLinha, 32, 34));
  const std::string wSerie = GetCampoTXT(prLinha, 12, 31);
  const auto& wMaq = g.FMaquinas.at({wNr, wSerie});
  // A machine of the run has its session order (re-keyed at the confirmation); a registered one its
  // registered order.
  const int wOrdem = wMaq.second > 0 ? wMaq.second : wMaq.first;
  const int wAlt = wMaq.second > 0 ? 0 : 1;
  const Currency wBruta = Valor(prLinha, 58, 73), wGT = Valor(prLinha, 74, 89);
  const int wCRZ = Inteiro(GetCampoTXT(prLinha, 49, 54)), wCRO = Inteiro(GetCampoTXT(prLinha, 55, 57));
  // A reading of a registered machine that is stored already (same date, CRO and CRZ) is replaced.
  const int wGravada = wAlt == 0 ? z->ExisteChaveUnica(FCodEmp, wOrdem, Variant(), wData, wCRO, wCRZ) : 0;
  z->Append();
  z->SetSESSAO(z->GetSessaoImp());
  z->FN("BDCODEMP").SetAsInteger(FCodEmp);
  z->FN("BDCHAVE").SetAsInteger(FSeqRedZ);
  z->FN("BDORDEMMAQ").SetAsInteger(wOrdem);
  z->FN("BDCODSTATUSLAN").SetAsInteger(2);
  z->FN("BDDATAREDZ").SetAsDateTime(wData);
  z->FN("BDNUMCUPINI").SetAsInteger(Inteiro(GetCampoTXT(prLinha, 37, 42)));
  z->FN("BDNUMCUPFIN").SetAsInteger(Inteiro(GetCampoTXT(prLinha, 43, 48)));
  z->FN("BDNUMCOO").SetAsInteger(Inteiro(GetCampoTXT(prLinha, 43, 48)));
  z->FN("BDPOSCRZ").SetAsInteger(wCRZ);
  z->FN("BDPOSCRO").SetAsInteger(wCRO);
  z->FN("BDVALVENBRU").SetAsCurrency(wBruta);
  z->FN("BDVALGTFINAL").SetAsCurrency(wGT);
  z->FN("BDCODTIPO").SetAsInteger(cOrigemSintegra);
  if (TField* f = z->FindField("BDTIPOLANINCLU")) f->SetAsInteger(cOrigemSintegra);
  z->FN("BDCODUSU").SetAsInteger(WP_CODIGOUSUARIO());
  if (TField* f = z->FindField("BDCODUSUINCLU")) f->SetAsInteger(WP_CODIGOUSUARIO());
  z->FN("BDNRMAQ").SetAsInteger(wNr);
  z->FN("BDSERIEMAQ").SetAsString(wSerie);
  z->FN("BDALTORDEMMAQ").SetAsInteger(wAlt);
  if (wGravada > 0)
    if (TField* f = z->FindField("BDEDITCHAVE")) f->SetAsInteger(wGravada);
  z->Post();
  ++FLeiturasLidas;
  // The first reading of each machine gives its initial grand total.
  auto i = g.FPrimeiras.find(wOrdem);
  if (i == g.FPrimeiras.end() || wData < i->second.Data) g.FPrimeiras[wOrdem] = {wAlt == 1, wData, wGT - wBruta};
  if (wBruta == Currency()) {
    TImportacaoRedZVARCFOP& w = g.FVarCFOP;
    w.InicializaVariaveis();
    w.SetCODEMP_Lay(FCodEmp);
    w.SetCHAVE_Lay(FSeqRedZ);
    w.SetORDEMVARCFOP_Lay(1);
    w.SetCODNAT_Lay(5102000);
    w.SetCONDPGTO_Lay(0);
    w.SetRegistro();
    // A later per-CFOP line of the reading takes the next order, never this one's.
    FOrdemVarCFOP = 1;
  }
}

void TImportacaoSintegraMgr::GetOrdemTot(const std::string& prSitTrib) {
  if (prSitTrib == "ISS") FOrdemTot = 3;
  else if (prSitTrib == "F") FOrdemTot = 5;
  else if (prSitTrib == "N") FOrdemTot = 7;
  else if (prSitTrib == "I") FOrdemTot = 6;
}

void TImportacaoSintegraMgr::SetRegistro60A(const std::string& prLinha) {
  const Currency wValor = Valor(prLinha, 36, 47);
  if (wValor == Currency()) return;
  if (!GetDentroPeriodo(Data(prLinha, 4, 11))) return;
  FCstIcms = "000";
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  // The reading of the line: none when its 60M was outside the period.
  if (!FLeitura60M || z->IsEmpty() || z->FN("BDCHAVE").AsInteger() != FSeqRedZ) return;
  const std::string wCodigo = UpperCase(GetCampoTXT(prLinha, 32, 35));
  if (!wCodigo.empty() && wCodigo.find_first_not_of("0123456789") == std::string::npos) {
    FNumTotC425 = 1;
    SetRegistro60A_Aliquotas(prLinha);
    return;
  }
  const bool wTotalizador = wCodigo == "ISS" || wCodigo == "F" || wCodigo == "I" || wCodigo == "N";
  z->Edit();
  FDescTot = wCodigo;
  GetOrdemTot(wCodigo);
  if (wTotalizador) {
    FBaseICMS = FRedBCICMS = FAliqICMS = FVlrICMS = FIsentasICMS = FOutrasICMS = Currency();
    FVlrContab = wValor;
  }
  if (wCodigo == "ISS") {
    z->FN("BDISSQN").SetAsCurrency(wValor);
    FCodNatVarCFOP = FCodNatISSRedZ;
  } else if (wCodigo == "CANC") {
    z->FN("BDVALCANCICMS").SetAsCurrency(wValor);
  } else if (wCodigo == "DESC") {
    z->FN("BDVALDESCICMS").SetAsCurrency(wValor);
  } else if (wCodigo == "F") {
    FCstIcms = "060";
    z->FN("BDSTICMS").SetAsCurrency(wValor);
    FCodNatVarCFOP = FCodNatSTRedZ;
    FOutrasICMS = wValor;
  } else if (wCodigo == "I") {
    FCstIcms = "040";
    z->FN("BDISENTASICMS").SetAsCurrency(wValor);
    FCodNatVarCFOP = FCodNatRedZ;
    FIsentasICMS = wValor;
  } else if (wCodigo == "N") {
    FCstIcms = "041";
    z->FN("BDNAOINCIDICMS").SetAsCurrency(z->FN("BDNAOINCIDICMS").AsCurrency() + wValor);
    FCodNatVarCFOP = FCodNatRedZ;
    FOutrasICMS = wValor;
  }
  // The totaliser number of F, I and N: the text after the letter (none here).
  if (wCodigo == "F" || wCodigo == "I" || wCodigo == "N") FNumTotC425 = 0;
  z->Post();
  if (!wTotalizador) return;
  SetDadosVarCFOP(Currency::FromRaw(-10000));
  if (GetPerfilC425()) {
    const std::string wChave = ChaveTotalizador(GetCampoTXT(prLinha, 4, 11), GetCampoTXT(prLinha, 12, 31), wCodigo);
    if (!FListaRegistro60M.count(wChave)) {
      TObjC425& o = FListaRegistro60M[wChave];
      o.OrdemSeqAliq = FSeqAliquotasICMS_RedZ;
      o.OrdemTot = FOrdemTot;
      o.Aliq = FAliqICMS;
      o.BaseICMS = FBaseICMS;
      o.DescTot = FDescTot;
      o.CFOP = FCodNatVarCFOP;
    }
  }
  if (wCodigo == "ISS") {
    TImportacaoVarAliqISSRedZ& w = FGravadores60->FVarAliqISS;
    w.InicializaVariaveis();
    w.SetCodEmpLay(FCodEmp);
    w.SetChaveMRCLay(FSeqRedZ);
    w.SetBaseISSLay(wValor);
    w.SetAliqISSLay(Currency());
    w.SetVlrISSLay(Currency());
    if (w.SetRegistro()) ++FSeqAliquotasISS_RedZ;
  }
}

void TImportacaoSintegraMgr::SetRegistro60A_Aliquotas(const std::string& prLinha) {
  const Currency wValor = Valor(prLinha, 36, 47);
  if (wValor == Currency() || !GetDentroPeriodo(Data(prLinha, 4, 11))) return;
  const Currency wAliq = uImportacaoSintegraReg60_::Aliquota60(GetCampoTXT(prLinha, 32, 35));
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  if (TSimplesNacional_Util::ImportarValoresICMSSN(FEmpresa60)) {
    TImportacaoVarAliqRedZ& w = FGravadores60->FVarAliq;
    // The ICMS of a rate row, to the cent.
    const Currency wICMS = ArredondaKVT(wValor * wAliq / Currency(100), 2);
    w.InicializaVariaveis();
    w.SetCodEmpLay(FCodEmp);
    w.SetChaveMRCLay(FSeqRedZ);
    w.SetBaseICMSLay(wValor);
    w.SetAliqICMSLay(wAliq);
    w.SetVlrICMSLay(wICMS);
    if (w.SetRegistro()) ++FSeqAliquotasICMS_RedZ;
    FRedBCICMS = FIsentasICMS = FOutrasICMS = Currency();
    FVlrICMS = wICMS;
    FBaseICMS = wValor;
    FAliqICMS = wAliq;
    FVlrContab = wValor;
    FCodNatVarCFOP = FCodNatRedZ;
    SetDadosVarCFOP(Currency::FromRaw(-10000));
    if (GetPerfilC425()) {
      const std::string wChave =
          ChaveTotalizador(GetCampoTXT(prLinha, 4, 11), GetCampoTXT(prLinha, 12, 31), GetCampoTXT(prLinha, 32, 35));
      if (!FListaRegistro60M.count(wChave)) {
        TObjC425& o = FListaRegistro60M[wChave];
        // The rate row the line went to (a second line of the same rate joins the first's).
        o.OrdemSeqAliq = w.GetOrdemICMSLay();
        o.OrdemTot = 0;
        o.Aliq = FAliqICMS;
        o.BaseICMS = FBaseICMS;
        o.DescTot = FDescTot;
        o.CFOP = FCodNatVarCFOP;
      }
    }
    return;
  }
  // A Simples Nacional company that does not import its ICMS values: the sales are not taxed.
  z->Edit();
  z->FN("BDNAOINCIDICMS").SetAsCurrency(z->FN("BDNAOINCIDICMS").AsCurrency() + wValor);
  z->Post();
  FRedBCICMS = FVlrICMS = FIsentasICMS = FBaseICMS = FAliqICMS = Currency();
  FOutrasICMS = FVlrContab = wValor;
  FOrdemTot = 7;
  FCstIcms = "041";
  FDescTot = "N";
  FCodNatVarCFOP = FCodNatRedZ;
  FNumTotC425 = 7;
  SetDadosVarCFOP(wAliq);
  // Its items are not-taxed items, whatever the SPED profile.
  const std::string wChave =
      ChaveTotalizador(GetCampoTXT(prLinha, 4, 11), GetCampoTXT(prLinha, 12, 31), GetCampoTXT(prLinha, 32, 35));
  if (!FListaRegistro60M.count(wChave)) {
    TObjC425& o = FListaRegistro60M[wChave];
    o.OrdemSeqAliq = FSeqAliquotasICMS_RedZ;
    o.OrdemTot = 7;
    o.DescTot = "N";
    o.CFOP = FCodNatVarCFOP;
  }
}

void TImportacaoSintegraMgr::SetDadosVarCFOP(Currency prAliqICMS) {
  TGravadores60& g = *FGravadores60;
  TDAOFactory* L = FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP();
  TImportacaoRedZVARCFOP& w = g.FVarCFOP;
  // A line without nature would be accounted nowhere.
  if (FCodNatVarCFOP <= 0)
    throw Exception("natureza de operação das reduções Z não informada para o totalizador \"" + FDescTot + "\"");
  bool wAcumula = false;
  if (FBaseICMS == Currency() && FAliqICMS == Currency() && FVlrICMS == Currency() && FCodNatVarCFOP == FCodNatRedZ)
    wAcumula = L->SearchKeyPos("BDCHAVE;BDCODNAT;BDALIQICMS;BDBASEICMS;BDVLRICMS",
                               {Variant(FSeqRedZ), Variant(FCodNatVarCFOP), Variant(0.0), Variant(0.0), Variant(0.0)});
  if (wAcumula) {
    w.SetRegistroAcumulaValores(FVlrContab, FOutrasICMS, FIsentasICMS, Currency());
  } else {
    w.InicializaVariaveis();
    w.SetCODEMP_Lay(FCodEmp);
    w.SetCHAVE_Lay(FSeqRedZ);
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
    if (prAliqICMS >= Currency()) w.SetALIQICMSFiltro(prAliqICMS);
    w.SetBASEISS_Lay(FReducaoZDAO->FN("BDISSQN").AsCurrency());
    SetDadosTelaVarCFOP();
    // The writer adds the amounts to the reading's line of the nature when it has one: the order is
    // taken only by a new line.
    const int wAntes = L->RecordCount();
    w.SetRegistro();
    if (L->RecordCount() > wAntes) ++FOrdemVarCFOP;
  }
  // The analytic row of the totaliser, also when its amounts joined a line of the reading: every
  // totaliser has its own tax situation.
  if (GetPerfilC425() && FLanProSai) SetDadosC490();
  // The line's Simples Nacional row, replaced.
  if (g.FSimples.GetDAORedZSimplesNacional() && !L->IsEmpty()) {
    TImportacaoRedZSimples& s = g.FSimples;
    s.SetCodEmpLay(FCodEmp);
    s.SetChaveLay(FSeqRedZ);
    s.SetOrdemVarCFOPLay(L->FN("BDORDEMVARCFOP").AsInteger());
    s.SetOrdemSNRedZLay(1);
    s.SetVlrBaseLay(L->FN("BDVLRCONTAB").AsCurrency().ToDouble());
    s.SetCodNatLay(L->FN("BDCODNAT").AsInteger());
    s.SetRegistro(true, false);
  }
}

void TImportacaoSintegraMgr::SetDadosTelaVarCFOP() {
  TImportacaoRedZVARCFOP& w = FGravadores60->FVarCFOP;
  if (FEditCODTER && FEditCODTER->GetCodigo() > 0) w.SetCODTER_Lay(FEditCODTER->GetCodigo());
  if (FEditCODOBS && FEditCODOBS->GetCodigo() > 0) w.SetCODOBS_Lay(FEditCODOBS->GetCodigo());
  if (FEditOBSERVACAO && !Trim(FEditOBSERVACAO->Text()).empty()) w.SetOBSERVACAO_Lay(Trim(FEditOBSERVACAO->Text()));
}

void TImportacaoSintegraMgr::SetGTInicialMRC() {
  TGravadores60& g = *FGravadores60;
  TOKA_BASE_TCADMAQMRCMGR* m = FMaquinaMRCDAO;
  for (const auto& [wOrdem, p] : g.FPrimeiras) {
    // A machine of the run by its session order; a registered one by its registered order, only
    // when it has no initial grand total of its own.
    const bool wAchou = p.Nova ? m->SearchKey("BDORDEMMAQ", {Variant(wOrdem)})
                               : m->SearchKey("BDEDITCHAVE", {Variant(wOrdem)});
    if (!wAchou) continue;
    if (!p.Nova && (!(m->FN("BDVALGTINI").AsCurrency() == Currency()) || p.GTInicial == Currency())) continue;
    m->Edit();
    m->FN("BDVALGTINI").SetAsCurrency(p.GTInicial);
    m->Post();
  }
  uImportacaoSintegraReg60_::EnviaSessao60(m);
  if (FSeqRedZ > 0) uImportacaoSintegraReg60_::EnviaSessao60(FReducaoZDAO);
}

// ---- Register 60: items, analytic rows and moves between per-CFOP lines ------------------------------

std::string TImportacaoSintegraMgr::ChaveTotalizador(const std::string& prData, const std::string& prSerie,
                                                     const std::string& prCodigo) {
  std::string c = UpperCase(Trim(prCodigo));
  c.erase(std::remove(c.begin(), c.end(), ' '), c.end());
  return Trim(prData) + TrimRight(prSerie) + c;
}

bool TImportacaoSintegraMgr::GetPerfilC425() const { return FCodConfICMSSped > 0 && FPerfilSped == 1; }

int TImportacaoSintegraMgr::GetNaturezaTotalizador(const std::string& prCodigo) const {
  if (prCodigo == "F") return FCodNatSTRedZ;
  if (prCodigo == "ISS") return FCodNatISSRedZ;
  return FCodNatRedZ;
}

void TImportacaoSintegraMgr::SetRegistro60I(const std::string& prLinha) {
  if (!GetDentroPeriodo(Data(prLinha, 4, 11))) return;
  // The items of a reading that was not imported (its 60M outside the period) write nothing.
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  if (!FLeitura60M || z->IsEmpty() || z->FN("BDCHAVE").AsInteger() != FSeqRedZ) return;
  const std::string wSit = GetCampoTXT(prLinha, 95, 98);
  const std::string wSitM = UpperCase(wSit);
  if (GetPerfilC425() && FLanProSai) {
    if (wSit == "DESC" || wSitM == "CANC") return;
    const std::string wChave = ChaveTotalizador(GetCampoTXT(prLinha, 4, 11), GetCampoTXT(prLinha, 12, 31), wSit);
    const auto it = FListaRegistro60M.find(wChave);
    if (it != FListaRegistro60M.end()) {
      const TObjC425& o = it->second;
      FBaseICMS = o.BaseICMS;
      FOrdemTot = o.OrdemTot;
      FDescTot = o.DescTot;
      FCFOP = o.CFOP;
      if (o.Aliq > Currency()) SetDadosC425Aliq(prLinha, o.OrdemSeqAliq);
      else SetDadosC425(prLinha);
      return;
    }
    // A totaliser the reading does not have: the item takes the nature of its own tax situation (not
    // the last totaliser's, maybe another reading's) and the accountant is told.
    const bool wAliquota = !wSitM.empty() && wSitM.find_first_not_of("0123456789") == std::string::npos;
    FDescTot = wSitM;
    FBaseICMS = Currency();
    FCFOP = GetNaturezaTotalizador(wSitM);
    if (wAliquota) FOrdemTot = 1;
    else if (wSitM == "ISS" || wSitM == "F" || wSitM == "I" || wSitM == "N") GetOrdemTot(wSitM);
    else FOrdemTot = 0;
    FInconsistencias->Add_Atencao("Registro 60I na linha " + IntToStr(FIndice + 1) + ", produto " +
                                  GetCampoTXT(prLinha, 43, 56) + ": o totalizador \"" + wSit +
                                  "\" não consta dos registros 60A da redução; " +
                                  (FOrdemTot > 0 ? "o item foi lançado na natureza " + IntToStr(FCFOP) + "."
                                                 : std::string("o item não foi importado.")));
    SetDadosC425(prLinha);
    return;
  }
  if (!(FCodConfICMSSped > 0 || FLanProSai)) return;
  TImportacaoRedZ60I& w = FGravadores60->F60I;
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveLay(z->FN("BDCHAVE").AsInteger());
  w.SetNumCOOLay(Inteiro(GetCampoTXT(prLinha, 34, 39)));
  w.SetCodProdLay(GetCampoTXT(prLinha, 43, 56));
  w.SetAltCodProdLay(1);
  w.SetQuantidadeLay(RoundCurrency(Currency(Quantidade(prLinha, 57, 69)), 4));
  w.SetValorUnitarioLay(Valor(prLinha, 70, 82));
  w.SetBaseCalcICMSLay(Valor(prLinha, 83, 94));
  w.SetVlrICMSLay(Valor(prLinha, 99, 110));
  const bool wDigitos = !wSit.empty() && wSit.find_first_not_of("0123456789") == std::string::npos;
  w.SetAliqICMSLay(wDigitos ? uImportacaoSintegraReg60_::Aliquota60(wSit) : Currency());
  const char c = wSitM.empty() ? ' ' : wSitM[0];
  w.SetCodCSTICMSLay(c == 'F' ? "060" : c == 'I' ? "040" : c == 'N' ? "041" : "000");
  w.SetRegistro();
}

namespace uImportacaoSintegraReg60_ {

// The registry's product of a file code, when the database has it (the run's new products get their
// codes only at the confirmation); each code is asked once a run.
int ProdutoGravado(int prCodEmp, const std::string& prCodigo, std::map<std::string, int>& prCache) {
  if (prCodigo.empty()) return 0;
  if (const auto it = prCache.find(prCodigo); it != prCache.end()) return it->second;
  int& w = prCache[prCodigo];
  TTextoSQL q("SELECT FIRST 1 BDCODPROD FROM TCADPRO_VINC WHERE BDCODEMP = ");
  q << prCodEmp << " AND BDCODSAIDA = ";
  q.Literal(prCodigo);
  const Variant v = TConexaoBanco::Atual().ValorSQL(q.Texto());
  w = v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
  return w;
}

}  // namespace uImportacaoSintegraReg60_

namespace {

// What the C425 writers of both kinds take from a 60I line.
void DadosItem60I(TImportacaoRedZC425Padrao& w, const std::string& prLinha, bool prBruto, int prProduto,
                  const std::map<std::string, std::pair<std::string, int>>& prRegistro75) {
  using M = TImportacaoSintegraMgr;
  const double wQtd = uImportacaoSintegraDBMgr_::Quantidade(prLinha, 57, 69);
  const Currency wUnit = uImportacaoSintegraDBMgr_::Valor(prLinha, 70, 82);
  w.SetQtdAcuLay(RoundCurrency(Currency(wQtd), 4));
  w.SetVlrAcuLay(prBruto ? RoundCurrency(wUnit * Currency(wQtd), 4) : wUnit);
  const std::string wCodigo = M::GetCampoTXT(prLinha, 43, 56);
  w.SetCodProdArqLay(wCodigo);
  if (prProduto > 0) w.SetCodProdLay(prProduto);
  if (const auto it = prRegistro75.find(wCodigo); it != prRegistro75.end()) {
    w.SetDescProd(it->second.first);
    if (it->second.second > 0) w.SetNCMPRODLay(it->second.second);
  }
  w.SetServico(false);
  // The nature is the totaliser's, not the writer's fixed one.
  w.SetNaoGeraC490(true);
}

}  // namespace

// The registry's product of a 60I item: one of the file's register 75 (registered before the
// readings are read, its code known to this run only) or one the database already had.
int TImportacaoSintegraMgr::ProdutoItem60I(const std::string& prCodigo) {
  if (const auto it = FProdutosRegistro75.find(CodigoProdutoRegistro(prCodigo)); it != FProdutosRegistro75.end())
    return it->second;
  return uImportacaoSintegraReg60_::ProdutoGravado(FCodEmp, prCodigo, FProdutosGravados60);
}

void TImportacaoSintegraMgr::SetDadosC425(const std::string& prLinha) {
  GetOrdemTot(UpperCase(GetCampoTXT(prLinha, 95, 98)));
  if (FOrdemTot <= 0) return;
  if (!FEditckVlrBruto60I) throw Exception("a opção do valor bruto dos itens do registro 60I não foi informada");
  TImportacaoRedZC425& w = FGravadores60->FC425;
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveLay(FSeqRedZ);
  w.SetOrdemTotLay(FOrdemTot);
  if (FNumTotC425 > 0) w.SetNumTotLay(FNumTotC425);
  w.SetDescTotLay(FDescTot);
  DadosItem60I(w, prLinha, FEditckVlrBruto60I->GetChecked(), ProdutoItem60I(GetCampoTXT(prLinha, 43, 56)),
               FDadosRegistro75);
  w.SetCodNat(FCFOP);
  w.SetRegistro();
  if (FGeraC490) SetVariasCFOPS(&w, w.GetDAOC425());
}

void TImportacaoSintegraMgr::SetDadosC425Aliq(const std::string& prLinha, int prOrdem) {
  if (!FEditckVlrBruto60I) throw Exception("a opção do valor bruto dos itens do registro 60I não foi informada");
  TImportacaoRedZC425Aliq& w = FGravadores60->FC425Aliq;
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveLay(FSeqRedZ);
  w.SetOrdemTotLay(1);
  w.SetNumTotLay(1);
  w.SetOrdemICMSLay(prOrdem);
  w.SetBaseICMSLay(Valor(prLinha, 83, 94));
  w.SetVlrICMSLay(Valor(prLinha, 99, 110));
  w.SetAliqICMSVarAliqLay(uImportacaoSintegraReg60_::Aliquota60(GetCampoTXT(prLinha, 95, 98)));
  DadosItem60I(w, prLinha, FEditckVlrBruto60I->GetChecked(), ProdutoItem60I(GetCampoTXT(prLinha, 43, 56)),
               FDadosRegistro75);
  w.SetCodNat(FCFOP);
  w.SetRegistro();
  if (FGeraC490) SetVariasCFOPS(&w, w.GetDAOC425());
}

void TImportacaoSintegraMgr::SetDadosC490() {
  TImportacaoRedZ490& w = FGravadores60->FC490;
  ++FOrdemC490;
  w.InicializaVariaveis();
  w.SetEditckObservacoes(false);
  w.SetCODEMP(FCodEmp);
  w.SetCHAVE(FSeqRedZ);
  w.SetORDEMTOT(FOrdemC490);
  w.SetCSTICMS(FCstIcms);
  w.SetCODNAT(FCodNatVarCFOP);
  w.SetVLRICMS(FVlrICMS);
  w.SetBASEICMS(FBaseICMS);
  w.SetVLROPER(FVlrContab);
  w.SetALIQTOT(FAliqICMS);
  w.SetRegistro();
}

void TImportacaoSintegraMgr::SetVariasCFOPS(TImportacaoRedZC425Padrao* prImportacao, TDAOFactory* prDao) {
  if (!prImportacao || !prDao || prDao->IsEmpty()) return;
  TGravadores60& g = *FGravadores60;
  TOKA_EMP_TREDZVARCFOPMGR* L = FReducaoZDAO->GetOKA_EMP_TREDZVARCFOP();
  // The lines of a reading go to the session with the reading (SetRegistro60M): the key is only
  // remembered.
  FChaveAntVariasCFOPS = prImportacao->GetChaveLay();
  const int wNatRow = TDAOFactory::CampoInteiro(prDao, "BDCODNAT");
  const int wNat = prImportacao->GetCodNatLay();
  // The item's amounts are already on the line of its totaliser.
  if (wNatRow == wNat) return;
  const int wChave = prImportacao->GetChaveLay();
  const bool wTemBase = prDao->FindField("BDBASEICMS") != nullptr, wTemVlr = prDao->FindField("BDVLRICMS") != nullptr;
  const Currency wBase = prImportacao->GetBaseICMSLay(), wVlr = prImportacao->GetVlrICMSLay();
  const Currency wBaseISS = prImportacao->GetBaseISSLay(), wVlrISS = prImportacao->GetVlrISSLay();
  const Currency wAcu = prImportacao->GetVlrAcuLay();
  auto wCampo = [&](const char* c) { return TDAOFactory::CampoMoeda(L, c); };
  auto wAtualiza = [&](bool prSomar) {
    auto wSoma = [&](Currency a, Currency b) { return RoundCurrency(prSomar ? a + b : a - b, 4); };
    L->Edit();
    if (wTemBase) L->FN("BDBASEICMS").SetAsCurrency(wSoma(wCampo("BDBASEICMS"), wBase));
    else L->FN("BDBASEISS").SetAsCurrency(wSoma(wCampo("BDBASEISS"), wBaseISS));
    if (wTemVlr) L->FN("BDVLRICMS").SetAsCurrency(wSoma(wCampo("BDVLRICMS"), wVlr));
    else L->FN("BDVLRISS").SetAsCurrency(wSoma(wCampo("BDVLRISS"), wVlrISS));
    L->FN("BDVLRCONTAB").SetAsCurrency(wSoma(wCampo("BDVLRCONTAB"), wAcu));
    // The remainder goes to the exempt or the other amount: by the nature, else by the company.
    const int wNatLinha = TDAOFactory::CampoInteiro(L, "BDCODNAT");
    int wDestino = -1;
    TDAOFactory* n = L->GetDAONaturezaOperacao();
    if (!n) n = FNaturezas;
    if (n && n->SearchKey("BDCODNAT", {Variant(wNatLinha)})) wDestino = TDAOFactory::CampoInteiro(n, "BDLANEMISENTASOUTRASNAT");
    if (wDestino != 1 && wDestino != 2) wDestino = FLanBCICMSIseOut == 0 ? 1 : FLanBCICMSIseOut == 1 ? 2 : 0;
    const Currency wVC = wCampo("BDVLRCONTAB"), wBC = wCampo("BDBASEICMS");
    if (wDestino == 1) L->FN("BDISENTASICMS").SetAsCurrency(wVC - wBC - wCampo("BDOUTRASICMS"));
    else if (wDestino == 2) L->FN("BDOUTRASICMS").SetAsCurrency(wVC - wBC - wCampo("BDISENTASICMS"));
    L->Post();
    // The line's Simples Nacional row follows it; an emptied line goes with its row.
    if (TDAOFactory* sn = g.FSimples.GetDAORedZSimplesNacional();
        sn && sn->SearchKey("BDCODEMP;BDCHAVE;BDORDEMVARCFOP",
                            {Variant(FCodEmp), Variant(TDAOFactory::CampoInteiro(L, "BDCHAVE")),
                             Variant(TDAOFactory::CampoInteiro(L, "BDORDEMVARCFOP"))})) {
      if (!(wVC > Currency())) {
        sn->Delete();
      } else {
        sn->Edit();
        sn->FN("BDVLRBASE").SetAsCurrency(wVC);
        sn->FN("BDCODNAT").SetAsInteger(wNatLinha);
        sn->Post();
      }
    }
    if (!(wVC > Currency())) L->Delete();
  };
  auto wBusca = [&](int prChaveLinha, int prNatLinha, Currency prAliq) {
    const Currency a = prAliq > Currency() ? prAliq : Currency();
    if (L->SearchKey("BDCHAVE;BDCODNAT;BDALIQICMS", {Variant(prChaveLinha), Variant(prNatLinha), Variant(a.ToDouble())}))
      return true;
    return !(prAliq > Currency()) && L->SearchKey("BDCHAVE;BDCODNAT", {Variant(prChaveLinha), Variant(prNatLinha)});
  };
  // Leaving the line of the totaliser's nature.
  if (wBusca(wChave, wNat, prImportacao->GetAliqICMSLay())) wAtualiza(false);
  // Joining (or creating) the line of the nature the plan gave.
  const int wChaveRow = TDAOFactory::CampoInteiro(prDao, "BDCHAVE");
  const Currency wAliqRow = TDAOFactory::CampoMoeda(prDao, "BDALIQTOT");
  if (wBusca(wChaveRow, wNatRow, wAliqRow)) {
    wAtualiza(true);
    return;
  }
  TImportacaoRedZVARCFOP& w = g.FVarCFOP;
  w.InicializaVariaveis();
  w.SetCODEMP_Lay(FCodEmp);
  w.SetCHAVE_Lay(FSeqRedZ);
  w.SetORDEMVARCFOP_Lay(++FOrdemVarCFOP);
  w.SetCONDPGTO_Lay(FCondPgto);
  const int wNatNova = wNatRow < 1 ? FCodNatVarCFOP : wNatRow;
  w.SetCODNAT_Lay(wNatNova);
  if (wTemBase) w.SetBASEICMS_Lay(wBase);
  else w.SetBASEISS_Lay(wBaseISS);
  w.SetALIQICMS_Lay(wAliqRow);
  if (wTemVlr) w.SetVLRICMS_Lay(wVlr);
  else w.SetVLRISS_Lay(wVlrISS);
  w.SetVLRCONTAB_Lay(wAcu);
  SetDadosTelaVarCFOP();
  // The observation is stored as given.
  w.SetModObsNoFinal(true);
  w.SetRegistro();
  if (g.FSimples.GetDAORedZSimplesNacional() && !L->IsEmpty()) {
    TImportacaoRedZSimples& s = g.FSimples;
    s.SetCodEmpLay(FCodEmp);
    s.SetChaveLay(FSeqRedZ);
    s.SetOrdemVarCFOPLay(FOrdemVarCFOP);
    s.SetOrdemSNRedZLay(1);
    s.SetVlrBaseLay(wAcu.ToDouble());
    s.SetCodNatLay(wNatNova);
    s.SetRegistro(true, false);
  }
}

}  // namespace escrita
