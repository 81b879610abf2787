#include "import/other/uImportacaoLancamentoPadraoMGR.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "import/framework/uImportacaoLancamentoPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoPadraoMGR_ {

struct TColunaLayout {
  const char* Nome;
  char Tipo;
  int TipoBase;
  int Tamanho;
  int Posicao;
};

// The common columns of the standard layout and their positions (-1: not read).
const TColunaLayout cColunasBase[] = {
    {"BDISENTASICMS_ISS1", 'N', 0, 0, -1},
    {"BDISENTASICMS_ISS2", 'N', 0, 0, -1},
    {"BDISENTASICMS_ISS3", 'N', 0, 0, -1},
    {"BDISENTASICMS_ISS4", 'N', 0, 0, -1},
    {"BDISENTASICMS_ISS5", 'N', 0, 0, -1},
    {"BDISENTASICMS_ISS6", 'N', 0, 0, -1},
    {"BDISENTASICMS_ISS7", 'N', 0, 0, -1},
    {"BDISENTASICMS_ISS8", 'N', 0, 0, -1},
    {"BDISENTASICMS_ISS9", 'N', 0, 0, -1},
    {"BDOUTRASICMS_ISS1", 'N', 0, 0, -1},
    {"BDOUTRASICMS_ISS2", 'N', 0, 0, -1},
    {"BDOUTRASICMS_ISS3", 'N', 0, 0, -1},
    {"BDOUTRASICMS_ISS4", 'N', 0, 0, -1},
    {"BDOUTRASICMS_ISS5", 'N', 0, 0, -1},
    {"BDOUTRASICMS_ISS6", 'N', 0, 0, -1},
    {"BDOUTRASICMS_ISS7", 'N', 0, 0, -1},
    {"BDOUTRASICMS_ISS8", 'N', 0, 0, -1},
    {"BDOUTRASICMS_ISS9", 'N', 0, 0, -1},
    {"BDDESCONTO", 'N', 0, 0, -1},
    {"BDPOSARQUIVO", 'I', 0, 0, -1},
    {"bdCHAVE", 'S', 0, 6, 1},
    {"BDCODTER", 'S', 0, 20, 2},
    {"BDESTTER", 'S', 0, 2, 4},
    {"BDDATAEMISSAO", 'D', 0, 0, 5},
    {"BDNUMDOCINI", 'S', 1, 15, 6},
    {"BDNUMDOCFIM", 'S', 1, 15, 7},
    {"BDESPECIE", 'S', 0, 5, 8},
    {"BDSERIE", 'S', 0, 5, 9},
    {"BDVLRCONTAB", 'N', 0, 0, 10},
    {"BDOBS", 'S', 0, 90, 14},
    {"BDCONDPGTO", 'S', 0, 1, 18},
    {"BDDEBITO", 'S', 0, 20, 19},
    {"BDCREDITO", 'S', 0, 20, 20},
    {"BDNOMECC1", 'S', 0, 20, 24},
    {"BDNOMECC2", 'S', 0, 20, 26},
    {"BDNOMECC3", 'S', 0, 20, 28},
    {"BDNOMECC4", 'S', 0, 20, 30},
    {"BDNOMECC5", 'S', 0, 20, 32},
    {"BDNOMECC6", 'S', 0, 20, 34},
    {"BDNOMECC7", 'S', 0, 20, 36},
    {"BDNOMECC8", 'S', 0, 20, 38},
    {"BDNOMECC9", 'S', 0, 20, 40},
    {"BDPERCC1", 'N', 0, 0, 25},
    {"BDPERCC2", 'N', 0, 0, 27},
    {"BDPERCC3", 'N', 0, 0, 29},
    {"BDPERCC4", 'N', 0, 0, 31},
    {"BDPERCC5", 'N', 0, 0, 33},
    {"BDPERCC6", 'N', 0, 0, 35},
    {"BDPERCC7", 'N', 0, 0, 37},
    {"BDPERCC8", 'N', 0, 0, 39},
    {"BDPERCC9", 'N', 0, 0, 41},
    {"BDRETINSS", 'N', 0, 0, 42},
    {"BDMATERAIS", 'N', 0, 0, 51},
    {"BDSUBEMPREIT", 'N', 0, 0, 52},
    {"BDBASEICMS_ISS1", 'N', 0, 0, 53},
    {"BDBASEICMS_ISS2", 'N', 0, 0, 54},
    {"BDBASEICMS_ISS3", 'N', 0, 0, 55},
    {"BDBASEICMS_ISS4", 'N', 0, 0, 56},
    {"BDBASEICMS_ISS5", 'N', 0, 0, 57},
    {"BDBASEICMS_ISS6", 'N', 0, 0, 58},
    {"BDBASEICMS_ISS7", 'N', 0, 0, 59},
    {"BDBASEICMS_ISS8", 'N', 0, 0, 60},
    {"BDBASEICMS_ISS9", 'N', 0, 0, 61},
    {"BDALIQICMS_ISS1", 'N', 0, 0, 62},
    {"BDALIQICMS_ISS2", 'N', 0, 0, 63},
    {"BDALIQICMS_ISS3", 'N', 0, 0, 64},
    {"BDALIQICMS_ISS4", 'N', 0, 0, 65},
    {"BDALIQICMS_ISS5", 'N', 0, 0, 66},
    {"BDALIQICMS_ISS6", 'N', 0, 0, 67},
    {"BDALIQICMS_ISS7", 'N', 0, 0, 68},
    {"BDALIQICMS_ISS8", 'N', 0, 0, 69},
    {"BDALIQICMS_ISS9", 'N', 0, 0, 70},
    {"BDVLRICMS_ISS1", 'N', 0, 0, 71},
    {"BDVLRICMS_ISS2", 'N', 0, 0, 72},
    {"BDVLRICMS_ISS3", 'N', 0, 0, 73},
    {"BDVLRICMS_ISS4", 'N', 0, 0, 74},
    {"BDVLRICMS_ISS5", 'N', 0, 0, 75},
    {"BDVLRICMS_ISS6", 'N', 0, 0, 76},
    {"BDVLRICMS_ISS7", 'N', 0, 0, 77},
    {"BDVLRICMS_ISS8", 'N', 0, 0, 78},
    {"BDVLRICMS_ISS9", 'N', 0, 0, 79},
    {"BDBASEREDICMS_ISS1", 'N', 0, 0, 80},
    {"BDBASEREDICMS_ISS2", 'N', 0, 0, 81},
    {"BDBASEREDICMS_ISS3", 'N', 0, 0, 82},
    {"BDBASEREDICMS_ISS4", 'N', 0, 0, 83},
    {"BDBASEREDICMS_ISS5", 'N', 0, 0, 84},
    {"BDBASEREDICMS_ISS6", 'N', 0, 0, 85},
    {"BDBASEREDICMS_ISS7", 'N', 0, 0, 86},
    {"BDBASEREDICMS_ISS8", 'N', 0, 0, 87},
    {"BDBASEREDICMS_ISS9", 'N', 0, 0, 88},
    {"BDREDBCICMS_ISS1", 'N', 0, 0, 89},
    {"BDREDBCICMS_ISS2", 'N', 0, 0, 90},
    {"BDREDBCICMS_ISS3", 'N', 0, 0, 91},
    {"BDREDBCICMS_ISS4", 'N', 0, 0, 92},
    {"BDREDBCICMS_ISS5", 'N', 0, 0, 93},
    {"BDREDBCICMS_ISS6", 'N', 0, 0, 94},
    {"BDREDBCICMS_ISS7", 'N', 0, 0, 95},
    {"BDREDBCICMS_ISS8", 'N', 0, 0, 96},
    {"BDREDBCICMS_ISS9", 'N', 0, 0, 97},
    {"BDTIPOBS", 'S', 0, 1, 98},
    {"BDCODNAT", 'S', 1, 7, 99},
    {"BDRETPIS", 'N', 0, 0, 100},
    {"BDRETCOFINS", 'N', 0, 0, 101},
    {"BDRETCONSOC", 'N', 0, 0, 102},
    {"BDPISLR", 'N', 0, 0, 132},
    {"BDCOFINSLR", 'N', 0, 0, 133},
    {"BDINDICADOROBRA", 'I', 0, 0, 222},
    {"BDCNO", 'S', 0, 14, 223},
    {"BDORDEMTAB6_TPSER", 'S', 0, 9, 224},
    {"BDINCIDCPRB", 'I', 0, 0, 225},
};

std::string Maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Letters and digits only (the document numbers and the nature keep no punctuation).
std::string SemPontuacao(const std::string& s) {
  std::string w;
  for (unsigned char c : s)
    if (std::isalnum(c) || c >= 0x80) w += static_cast<char>(c);
  return w;
}

// A number of the file: "." or "," as the decimal separator; 0 when not a number.
double NumeroArquivo(std::string s) {
  s = Trim(s);
  if (s.empty()) return 0;
  std::replace(s.begin(), s.end(), ',', '.');
  try {
    size_t n = 0;
    const double v = std::stod(s, &n);
    return n == s.size() && std::isfinite(v) ? v : 0;
  } catch (...) {
    return 0;
  }
}

// A date of the file: year, month and day ("yyyy-mm-dd", "yyyymmdd") or "dd/mm/yyyy"; 0 when none.
TDateTime DataArquivo(const std::string& prTexto) {
  const std::string s = Trim(prTexto);
  int a = 0, m = 0, d = 0;
  auto wNum = [&](size_t i, size_t n) { return std::atoi(s.substr(i, n).c_str()); };
  if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
    a = wNum(0, 4), m = wNum(5, 2), d = wNum(8, 2);
  } else if (s.size() == 8 && std::all_of(s.begin(), s.end(), ::isdigit)) {
    a = wNum(0, 4), m = wNum(4, 2), d = wNum(6, 2);
  } else if (s.size() >= 10 && s[2] == '/' && s[5] == '/') {
    d = wNum(0, 2), m = wNum(3, 2), a = wNum(6, 4);
  }
  if (a < 1900 || m < 1 || m > 12 || d < 1 || d > 31) return TDateTime(0.0);
  return EncodeDate(a, m, d);
}

// The values of a comma-separated line, each between double quotes (a doubled quote inside is one).
std::vector<std::string> ValoresLinha(const std::string& l) {
  std::vector<std::string> w;
  std::string v;
  bool wAspas = false;
  for (size_t i = 0; i < l.size(); ++i) {
    const char c = l[i];
    if (wAspas) {
      if (c == '"' && i + 1 < l.size() && l[i + 1] == '"') {
        v += '"';
        ++i;
      } else if (c == '"') {
        wAspas = false;
      } else {
        v += c;
      }
    } else if (c == '"') {
      wAspas = true;
    } else if (c == ',') {
      w.push_back(v);
      v.clear();
    } else if (c != '\r' && c != '\n') {
      v += c;
    }
  }
  w.push_back(v);
  return w;
}

}  // namespace uImportacaoLancamentoPadraoMGR_

using namespace uImportacaoLancamentoPadraoMGR_;

void TLinhasLancamento::AddField(const std::string& prNome, char prTipo, int prTipoBase, int prTamanho) {
  if (TemCampo(prNome)) return;
  FCampos.push_back({prNome, prTipo, prTipoBase, prTamanho});
}

int TLinhasLancamento::Indice(const std::string& prNome) const {
  const std::string w = Maiusculas(prNome);
  for (size_t i = 0; i < FCampos.size(); ++i)
    if (Maiusculas(FCampos[i].Nome) == w) return static_cast<int>(i);
  return -1;
}

TImportacaoLancamentoPadraoMGR::TImportacaoLancamentoPadraoMGR(TComponent* prOwner) : TComponent(prOwner) {}

TImportacaoLancamentoPadraoMGR::~TImportacaoLancamentoPadraoMGR() = default;

TInconsistencias_KVT* TImportacaoLancamentoPadraoMGR::GetInconsistenciasKVT() {
  if (!FInconsistencias) FInconsistencias = new TInconsistencias_KVT(this);
  return FInconsistencias;
}

void TImportacaoLancamentoPadraoMGR::AddPosicaoCampo(const std::string& prNome, int prPosicao) {
  if (prPosicao > 0) FListaPosicaoCampos.push_back({prPosicao, prNome});
}

void TImportacaoLancamentoPadraoMGR::DefineCdsFieldsLancamento() {
  for (const auto& c : cColunasBase) AddField(c.Nome, c.Tipo, c.TipoBase, c.Tamanho);
}

void TImportacaoLancamentoPadraoMGR::SetListaPosicaoCampos() {
  for (const auto& c : cColunasBase) AddPosicaoCampo(c.Nome, c.Posicao);
}

const Variant& TImportacaoLancamentoPadraoMGR::Valor(const std::string& prCampo) const {
  static const Variant cNulo;
  const int i = FCdsFieldsLancamento.Indice(prCampo);
  if (i < 0 || FLinhaAtual < 0) return cNulo;
  return FCdsFieldsLancamento.Linhas()[FLinhaAtual][i];
}

std::string TImportacaoLancamentoPadraoMGR::Texto(const std::string& prCampo) const {
  const Variant& v = Valor(prCampo);
  return v.IsNull() ? std::string() : v.AsString();
}

double TImportacaoLancamentoPadraoMGR::Numero(const std::string& prCampo) const { return Valor(prCampo).AsFloatDef(); }

Currency TImportacaoLancamentoPadraoMGR::Moeda(const std::string& prCampo) const {
  return Currency(Numero(prCampo));
}

int TImportacaoLancamentoPadraoMGR::Inteiro(const std::string& prCampo, int prPadrao) const {
  const Variant& v = Valor(prCampo);
  if (v.IsNull()) return prPadrao;
  if (v.VarType() == TVarType::String) return StrToIntDef(Trim(v.AsString()), prPadrao);
  return static_cast<int>(v.AsInt64Def());
}

TDateTime TImportacaoLancamentoPadraoMGR::Data(const std::string& prCampo) const {
  const Variant& v = Valor(prCampo);
  return v.IsNull() ? TDateTime(0.0) : v.AsDateTime();
}

void TImportacaoLancamentoPadraoMGR::PoeValor(std::vector<Variant>& prLinha, int prColuna, const std::string& prTexto) {
  const TCampoLinhaLancamento& c = FCdsFieldsLancamento.Campos()[prColuna];
  switch (c.Tipo) {
    case 'N': prLinha[prColuna] = Variant(NumeroArquivo(prTexto)); break;
    case 'I': prLinha[prColuna] = Variant(static_cast<int>(std::lround(NumeroArquivo(prTexto)))); break;
    case 'D': {
      const TDateTime d = DataArquivo(prTexto);
      prLinha[prColuna] = d.Value > 0 ? Variant(d) : Variant();
      break;
    }
    default: {
      std::string w = c.TipoBase == 1 ? SemPontuacao(prTexto) : prTexto;
      if (c.Tamanho > 0 && static_cast<int>(w.size()) > c.Tamanho) w = w.substr(0, c.Tamanho);
      prLinha[prColuna] = Variant(w);
    }
  }
}

void TImportacaoLancamentoPadraoMGR::LeLinhaTexto(const std::string& prLinha, int prNumero) {
  const auto wValores = ValoresLinha(prLinha);
  std::vector<Variant> wLinha(FCdsFieldsLancamento.Campos().size());
  for (const auto& [p, wNome] : FListaPosicaoCampos) {
    const int i = FCdsFieldsLancamento.Indice(wNome);
    if (i >= 0 && p <= static_cast<int>(wValores.size())) PoeValor(wLinha, i, wValores[p - 1]);
  }
  const int wPos = FCdsFieldsLancamento.Indice("BDPOSARQUIVO");
  if (wPos >= 0) wLinha[wPos] = Variant(prNumero);
  FCdsFieldsLancamento.Linhas().push_back(std::move(wLinha));
}

void TImportacaoLancamentoPadraoMGR::LeLinhaJSON(const std::string& prLinha, int prNumero) {
  const nlohmann::json j = nlohmann::json::parse(prLinha, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw Exception("Linha " + std::to_string(prNumero) + " do arquivo não é um objeto JSON.");
  std::vector<Variant> wLinha(FCdsFieldsLancamento.Campos().size());
  for (auto it = j.begin(); it != j.end(); ++it) {
    const int i = FCdsFieldsLancamento.Indice(it.key());
    if (i < 0 || it->is_null()) continue;
    PoeValor(wLinha, i, it->is_string() ? it->get<std::string>() : it->dump());
  }
  const int wPos = FCdsFieldsLancamento.Indice("BDPOSARQUIVO");
  if (wPos >= 0) wLinha[wPos] = Variant(prNumero);
  FCdsFieldsLancamento.Linhas().push_back(std::move(wLinha));
}

void TImportacaoLancamentoPadraoMGR::LeArquivo() {
  FCdsFieldsLancamento.Limpa();
  std::ifstream f(FArquivo, std::ios::binary);
  if (!f) throw Exception("Arquivo não encontrado: " + FArquivo);
  std::string l;
  int n = 0;
  while (std::getline(f, l)) {
    ++n;
    if (Trim(l).empty()) continue;
    if (FIsNibo)
      LeLinhaJSON(l, n);
    else
      LeLinhaTexto(l, n);
  }
}

void TImportacaoLancamentoPadraoMGR::Execute() {
  SetSqlAuxiliares();
  CriaDAONodos();
  SetAggregates();
  SetListaDAOInconsistencias();
  SetListaDAODependentes();
  SetListaPosicaoCampos();
  DefineCdsFieldsLancamento();
  LeArquivo();
  SetDaoComplementares(FCdsFieldsLancamento);
  Percorre();
  ChamaProcessoTreeView();
}

void TImportacaoLancamentoPadraoMGR::Percorre() {
  auto& wLinhas = FCdsFieldsLancamento.Linhas();
  std::vector<int> wIndices;
  {
    std::string c;
    for (char ch : FCdsFieldsLancamento.GetIndice() + ";") {
      if (ch != ';') {
        c += ch;
        continue;
      }
      if (FCdsFieldsLancamento.Indice(c) >= 0) wIndices.push_back(FCdsFieldsLancamento.Indice(c));
      c.clear();
    }
  }
  std::vector<int> wOrdem(wLinhas.size());
  for (size_t i = 0; i < wOrdem.size(); ++i) wOrdem[i] = static_cast<int>(i);
  auto wChave = [&](int l) {
    std::vector<std::string> w;
    for (int c : wIndices) w.push_back(wLinhas[l][c].IsNull() ? std::string() : wLinhas[l][c].AsString());
    return w;
  };
  std::stable_sort(wOrdem.begin(), wOrdem.end(), [&](int a, int b) { return wChave(a) < wChave(b); });
  const bool wImportaForaPeriodo = FTipoImportacaoAutomatica == tiaPulvo || FIsNibo;
  std::vector<std::string> wAnterior;
  bool wPrimeira = true;
  for (int l : wOrdem) {
    FLinhaAtual = l;
    const TDateTime wData = Data("BDDATAEMISSAO");
    const bool wNoPeriodo = wData.Value >= FDataIni.Value && (FDataFim.Value <= 0 || wData.Value <= FDataFim.Value);
    if (!wNoPeriodo && !wImportaForaPeriodo) {
      GetInconsistenciasKVT()->Add_Erro("Linha " + std::to_string(Inteiro("BDPOSARQUIVO")) +
                                        ": registro inválido, data de emissão fora do período da importação.");
      continue;
    }
    if (!CarregaLancamento()) continue;
    const auto wAtual = wChave(l);
    if (wPrimeira || wAtual != wAnterior) {
      wPrimeira = false;
      wAnterior = wAtual;
      FImportacaoLancamento->InicializaVariaveis();
      SetCamposLancamentoDAO();
      FImportacaoLancamento->SetRegistro(false, false);
      FChaveLancamento = FImportacaoLancamento->GetChaveLancamento();
      if (FLancamentoDAO && (FLancamentoDAO->GetState() == sdEditDAO || FLancamentoDAO->GetState() == sdInsertDAO))
        FLancamentoDAO->Post();
      SetDadosCabecalhoNota();
      SetDadosSpedCabecalhoNota();
      SetDadosISS(FCodEmp, FChaveLancamento);
    }
    PassoItem();
  }
  FLinhaAtual = -1;
}

void TImportacaoLancamentoPadraoMGR::PassoItem() {
  FImportacaoItemLancamento->InicializaVariaveis();
  SetCamposLancamentoItemDAO();
  if (FRetencaoDAO && GerarRetencaoDAO()) {
    TDAOFactory& R = *FRetencaoDAO;
    if (R.SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveLancamento)}))
      R.Edit();
    else
      R.Append();
    SetCamposRetencaoDAO();
    R.Post();
  }
  SetDadosDeducaoServico();
  FImportacaoItemLancamento->SetRegistro(false, false, false, false);
}

void TImportacaoLancamentoPadraoMGR::SetCamposLancamentoDAO() {
  TImportacaoLancamentoPadrao& H = *FImportacaoLancamento;
  H.SetCodEmpLay(FCodEmp);
  H.SetNumDocIniLay(Variant(Texto("BDNUMDOCINI")));
  if (!Texto("BDNUMDOCFIM").empty()) H.SetNumDocFimLay(Variant(Texto("BDNUMDOCFIM")));
  H.SetDataEmissaoLay(Data("BDDATAEMISSAO"));
  H.SetEspecieLay(Texto("BDESPECIE"));
  H.SetSerieLay(Texto("BDSERIE").empty() ? std::string("#") : Texto("BDSERIE"));
  // The participant: its CNPJ or CPF (digits), else its code.
  const std::string wTer = SemPontuacao(Texto("BDCODTER"));
  if (wTer.size() >= 11) {
    H.SetAltCodTerLay(0);
    H.SetCNPJTerLay(wTer);
  } else if (!wTer.empty()) {
    H.SetAltCodTerLay(1);
    H.SetCodTerLay(StrToIntDef(wTer, 0));
  }
  if (!Texto("BDESTTER").empty()) H.SetUFTerLay(Texto("BDESTTER"));
  const TDateTime d = Data("BDDATAEMISSAO");
  if (d.Value > 0) {
    int a, m, dd;
    DecodeDate(d, a, m, dd);
    H.SetRefLanLay(a * 100 + m);
  }
  const std::string wCond = Trim(Texto("BDCONDPGTO"));
  if (!wCond.empty()) H.SetCondPgtoLay(StrToIntDef(wCond, 0));
  H.SetVLRRETPISLay(Moeda("BDRETPIS"));
  H.SetVLRRETCOFINSLay(Moeda("BDRETCOFINS"));
  H.SetVLRRETCSOCIALLay(Moeda("BDRETCONSOC"));
}

void TImportacaoLancamentoPadraoMGR::SetCamposLancamentoItemDAO() {
  TImportacaoItemLancamentoPadrao& I = *FImportacaoItemLancamento;
  I.SetCodEmpLay(FCodEmp);
  I.SetChaveLay(FChaveLancamento);
  const std::string wNat = Trim(Texto("BDCODNAT"));
  if (!wNat.empty()) I.SetCodNatLay(StrToIntDef(wNat, 0));
  I.SetVlrContabLay(Moeda("BDVLRCONTAB"));
}

void TImportacaoLancamentoPadraoMGR::SetCamposRetencaoDAO() {
  TDAOFactory& R = *FRetencaoDAO;
  R.FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  R.FieldByName("BDCHAVE").SetAsInteger(FChaveLancamento);
  auto wPoe = [&](const char* c, const char* prCampo) {
    if (TField* f = R.FindField(c)) f->SetAsCurrency(Moeda(prCampo));
  };
  wPoe("BDVLRPIS", "BDRETPIS");
  wPoe("BDVLRCOFINS", "BDRETCOFINS");
  wPoe("BDVLRCSOCIAL", "BDRETCONSOC");
}

void TImportacaoLancamentoPadraoMGR::ChamaProcessoTreeView() {
  if (!FIsNibo && FLancamentoDAO) FListaDAO.push_back(FLancamentoDAO);
  FListaObj.assign({nullptr, nullptr, nullptr, nullptr, GetInconsistenciasKVT(), this});
}

}  // namespace escrita
