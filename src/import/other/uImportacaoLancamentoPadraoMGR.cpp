/*
 * Turns the lines of a standard-layout file, or of a list handed over in memory, into accounting
 * entries with their items, rate groups, retentions, deductions and cost centres. Execute drives
 * the run: hooks declare columns and positions, LeArquivo reads each line once for its grouping
 * key and place, and Percorre sorts by key and loads the lines again to write them. Lines with
 * equal keys can share one header and add items to it. Partner runs differ: their JSON is expanded
 * into rows of the line table, which Percorre then walks. The writers take their data from the
 * current line through FLinhaAtual, so it must be loaded before any of them is called.
 */
#include "import/other/uImportacaoLancamentoPadraoMGR.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/uClasses_YK.h"
#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uVarAliqICMS.h"
#include "import/framework/ImportacaoMovEntFunRural.h"
#include "import/framework/uImportacaoDeducaoPadrao.h"
#include "import/framework/uImportacaoLancamentoPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoPadraoMGR_ {

// One column of the layout as plain data, so that the table below needs no code at start-up.
// DefineCdsFieldsLancamento copies each entry into the line table, and PoeValor later interprets
// the three numbers and letters kept here.
struct TColunaLayout {
  const char* Nome;
  // 'N' is a number, 'I' an integer and 'D' a date; PoeValor treats any other letter, here 'S', as
  // text.
  char Tipo;
  // With 1, a text loses its punctuation before it is stored, so "123.456/7" becomes "1234567";
  // with 0 it is kept as it came.
  int TipoBase;
  // Greatest width in characters, not bytes, applied after the punctuation is gone; 0 means no
  // limit. PoeValor uses it for texts alone.
  int Tamanho;
};

// The common columns of the standard layout (their positions are the leaves').
const TColunaLayout cColunasBase[] = {
    {"BDISENTASICMS_ISS1", 'N', 0, 0},
    {"BDISENTASICMS_ISS2", 'N', 0, 0},
    {"BDISENTASICMS_ISS3", 'N', 0, 0},
    {"BDISENTASICMS_ISS4", 'N', 0, 0},
    {"BDISENTASICMS_ISS5", 'N', 0, 0},
    {"BDISENTASICMS_ISS6", 'N', 0, 0},
    {"BDISENTASICMS_ISS7", 'N', 0, 0},
    {"BDISENTASICMS_ISS8", 'N', 0, 0},
    {"BDISENTASICMS_ISS9", 'N', 0, 0},
    {"BDOUTRASICMS_ISS1", 'N', 0, 0},
    {"BDOUTRASICMS_ISS2", 'N', 0, 0},
    {"BDOUTRASICMS_ISS3", 'N', 0, 0},
    {"BDOUTRASICMS_ISS4", 'N', 0, 0},
    {"BDOUTRASICMS_ISS5", 'N', 0, 0},
    {"BDOUTRASICMS_ISS6", 'N', 0, 0},
    {"BDOUTRASICMS_ISS7", 'N', 0, 0},
    {"BDOUTRASICMS_ISS8", 'N', 0, 0},
    {"BDOUTRASICMS_ISS9", 'N', 0, 0},
    {"BDDESCONTO", 'N', 0, 0},
    {"BDPOSARQUIVO", 'I', 0, 0},
    {"bdCHAVE", 'S', 0, 6},
    {"BDCODTER", 'S', 0, 20},
    {"BDESTTER", 'S', 0, 2},
    {"BDDATAEMISSAO", 'D', 0, 0},
    {"BDNUMDOCINI", 'S', 1, 15},
    {"BDNUMDOCFIM", 'S', 1, 15},
    {"BDESPECIE", 'S', 0, 5},
    {"BDSERIE", 'S', 0, 5},
    {"BDVLRCONTAB", 'N', 0, 0},
    {"BDOBS", 'S', 0, 90},
    {"BDCONDPGTO", 'S', 0, 1},
    {"BDDEBITO", 'S', 0, 20},
    {"BDCREDITO", 'S', 0, 20},
    {"BDNOMECC1", 'S', 0, 20},
    {"BDNOMECC2", 'S', 0, 20},
    {"BDNOMECC3", 'S', 0, 20},
    {"BDNOMECC4", 'S', 0, 20},
    {"BDNOMECC5", 'S', 0, 20},
    {"BDNOMECC6", 'S', 0, 20},
    {"BDNOMECC7", 'S', 0, 20},
    {"BDNOMECC8", 'S', 0, 20},
    {"BDNOMECC9", 'S', 0, 20},
    {"BDPERCC1", 'N', 0, 0},
    {"BDPERCC2", 'N', 0, 0},
    {"BDPERCC3", 'N', 0, 0},
    {"BDPERCC4", 'N', 0, 0},
    {"BDPERCC5", 'N', 0, 0},
    {"BDPERCC6", 'N', 0, 0},
    {"BDPERCC7", 'N', 0, 0},
    {"BDPERCC8", 'N', 0, 0},
    {"BDPERCC9", 'N', 0, 0},
    {"BDRETINSS", 'N', 0, 0},
    {"BDMATERAIS", 'N', 0, 0},
    {"BDSUBEMPREIT", 'N', 0, 0},
    {"BDBASEICMS_ISS1", 'N', 0, 0},
    {"BDBASEICMS_ISS2", 'N', 0, 0},
    {"BDBASEICMS_ISS3", 'N', 0, 0},
    {"BDBASEICMS_ISS4", 'N', 0, 0},
    {"BDBASEICMS_ISS5", 'N', 0, 0},
    {"BDBASEICMS_ISS6", 'N', 0, 0},
    {"BDBASEICMS_ISS7", 'N', 0, 0},
    {"BDBASEICMS_ISS8", 'N', 0, 0},
    {"BDBASEICMS_ISS9", 'N', 0, 0},
    {"BDALIQICMS_ISS1", 'N', 0, 0},
    {"BDALIQICMS_ISS2", 'N', 0, 0},
    {"BDALIQICMS_ISS3", 'N', 0, 0},
    {"BDALIQICMS_ISS4", 'N', 0, 0},
    {"BDALIQICMS_ISS5", 'N', 0, 0},
    {"BDALIQICMS_ISS6", 'N', 0, 0},
    {"BDALIQICMS_ISS7", 'N', 0, 0},
    {"BDALIQICMS_ISS8", 'N', 0, 0},
    {"BDALIQICMS_ISS9", 'N', 0, 0},
    {"BDVLRICMS_ISS1", 'N', 0, 0},
    {"BDVLRICMS_ISS2", 'N', 0, 0},
    {"BDVLRICMS_ISS3", 'N', 0, 0},
    {"BDVLRICMS_ISS4", 'N', 0, 0},
    {"BDVLRICMS_ISS5", 'N', 0, 0},
    {"BDVLRICMS_ISS6", 'N', 0, 0},
    {"BDVLRICMS_ISS7", 'N', 0, 0},
    {"BDVLRICMS_ISS8", 'N', 0, 0},
    {"BDVLRICMS_ISS9", 'N', 0, 0},
    {"BDBASEREDICMS_ISS1", 'N', 0, 0},
    {"BDBASEREDICMS_ISS2", 'N', 0, 0},
    {"BDBASEREDICMS_ISS3", 'N', 0, 0},
    {"BDBASEREDICMS_ISS4", 'N', 0, 0},
    {"BDBASEREDICMS_ISS5", 'N', 0, 0},
    {"BDBASEREDICMS_ISS6", 'N', 0, 0},
    {"BDBASEREDICMS_ISS7", 'N', 0, 0},
    {"BDBASEREDICMS_ISS8", 'N', 0, 0},
    {"BDBASEREDICMS_ISS9", 'N', 0, 0},
    {"BDREDBCICMS_ISS1", 'N', 0, 0},
    {"BDREDBCICMS_ISS2", 'N', 0, 0},
    {"BDREDBCICMS_ISS3", 'N', 0, 0},
    {"BDREDBCICMS_ISS4", 'N', 0, 0},
    {"BDREDBCICMS_ISS5", 'N', 0, 0},
    {"BDREDBCICMS_ISS6", 'N', 0, 0},
    {"BDREDBCICMS_ISS7", 'N', 0, 0},
    {"BDREDBCICMS_ISS8", 'N', 0, 0},
    {"BDREDBCICMS_ISS9", 'N', 0, 0},
    {"BDTIPOBS", 'S', 0, 1},
    {"BDCODNAT", 'S', 1, 7},
    {"BDRETPIS", 'N', 0, 0},
    {"BDRETCOFINS", 'N', 0, 0},
    {"BDRETCONSOC", 'N', 0, 0},
    {"BDPISLR", 'N', 0, 0},
    {"BDCOFINSLR", 'N', 0, 0},
    {"BDINDICADOROBRA", 'I', 0, 0},
    {"BDCNO", 'S', 0, 14},
    {"BDORDEMTAB6_TPSER", 'S', 0, 9},
    {"BDINCIDCPRB", 'I', 0, 0},
};

// Changes ASCII letters only. Bytes of accented UTF-8 letters pass unchanged, so the text keeps
// its length and stays well formed, but "ç" and "Ç" remain different.
std::string Maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Letters and digits only (the document numbers and the nature keep no punctuation).
std::string SemPontuacao(const std::string& s) {
  // Bytes from 0x80 up are kept as well, because they are pieces of UTF-8 letters and dropping
  // them would break the character.
  std::string w;
  for (unsigned char c : s)
    if (std::isalnum(c) || c >= 0x80) w += static_cast<char>(c);
  return w;
}

std::string SoDigitosLayout(const std::string& s) {
  std::string w;
  for (unsigned char c : s)
    if (std::isdigit(c)) w += static_cast<char>(c);
  return w;
}

// A number of the file: "." or "," as the decimal separator; 0 when not a number.
double NumeroArquivo(const std::string& prTexto) {
  // Most columns of a line are empty.
  if (prTexto.empty()) return 0;
  // Spaces around the number are removed first, because the check further down demands that the
  // whole text be consumed.
  std::string s = Trim(prTexto);
  if (s.empty()) return 0;
  std::replace(s.begin(), s.end(), ',', '.');
  try {
    // std::stod stops at the first character it can't use and reports how many it took. Comparing
    // that count with the length refuses partial numbers: "12,50" becomes "12.50" and gives 12.5,
    // while "12,50 kg" stops after five characters and gives 0. Infinite and not-a-number results
    // are refused too.
    size_t n = 0;
    const double v = std::stod(s, &n);
    return n == s.size() && std::isfinite(v) ? v : 0;
  } catch (...) {
    // std::stod throws when there is no number at all or when it is out of range; both count as 0,
    // so one bad cell doesn't stop the run.
    return 0;
  }
}

// A date of the file: year, month and day ("yyyymmdd", "yyyy-mm-dd") or "dd/mm/yyyy"; 0 when none
// or when the day does not exist (29/02 of a common year).
TDateTime DataArquivo(const std::string& prTexto) {
  const std::string s = Trim(prTexto);
  // These stay 0 when the text fits none of the three forms, and the year test below then turns it
  // into "no date".
  int a = 0, m = 0, d = 0;
  auto wNum = [&](size_t i, size_t n) { return std::atoi(s.substr(i, n).c_str()); };
  // The dashed and slashed forms accept longer texts, so a time after the date is ignored:
  // "2024-03-15T10:20:00" gives year 2024, month 3, day 15. The form without separators must have
  // exactly eight digits.
  if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
    a = wNum(0, 4), m = wNum(5, 2), d = wNum(8, 2);
  } else if (s.size() == 8 && std::all_of(s.begin(), s.end(), ::isdigit)) {
    a = wNum(0, 4), m = wNum(4, 2), d = wNum(6, 2);
  } else if (s.size() >= 10 && s[2] == '/' && s[5] == '/') {
    d = wNum(0, 2), m = wNum(3, 2), a = wNum(6, 4);
  }
  TDateTime w(0.0);
  // Years before 1900 are refused along with impossible days. Callers test for a value above 0, so
  // the zero date is the sign of "no date" throughout this code.
  if (a < 1900 || !TryEncodeDate(a, m, d, w)) return TDateTime(0.0);
  return w;
}

// Splits a comma-separated line, each value optionally between double quotes (a comma inside
// quotes is part of the value, a doubled quote inside is one, CR and LF outside quotes are dropped)
// up to position prUltima: the values one after the other into prTexto, where each ends into
// prFins. The values are written straight into the buffer, which no value can outgrow.
void DivideValoresLinha(const std::string& l, size_t prUltima, std::string& prTexto, std::vector<unsigned>& prFins) {
  prFins.clear();
  // Sized to the whole line up front: each input byte yields at most one output byte, so the raw
  // pointer below can't run past the end. The buffer is cut to the written length at each exit.
  prTexto.resize(l.size());
  if (prUltima == 0) {
    prTexto.clear();
    return;
  }
  char* const wInicio = prTexto.data();
  // For the line a,"b,c",d the buffer becomes "ab,cd" and the ends are 1, 4 and 5. Value k runs
  // from the end of value k-1 (0 for the first) to its own end, so an empty value is simply two
  // equal ends.
  char* o = wInicio;
  bool wAspas = false;
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = l[i];
    if (wAspas) {
      // The doubled quote must be tested before the closing one; otherwise the first quote of the
      // pair would end the quoted part and a later comma would split the value.
      if (c == '"' && i + 1 < n && l[i + 1] == '"') {
        *o++ = '"';
        ++i;
      } else if (c == '"') {
        wAspas = false;
      } else {
        *o++ = c;
      }
    } else if (c == '"') {
      wAspas = true;
    } else if (c == ',') {
      // A comma closes a value even when nothing was written since the last one, which keeps the
      // count of values equal to the count of positions.
      prFins.push_back(static_cast<unsigned>(o - wInicio));
      // Enough values for the caller: the rest of the line isn't scanned. This is what makes
      // reading just the key cheap on long lines.
      if (prFins.size() >= prUltima) {
        prTexto.resize(static_cast<size_t>(o - wInicio));
        return;
      }
    } else if (c != '\r' && c != '\n') {
      *o++ = c;
    }
  }
  // The last value has no comma after it and is closed here. An empty line therefore gives one
  // empty value, not none.
  prFins.push_back(static_cast<unsigned>(o - wInicio));
  prTexto.resize(static_cast<size_t>(o - wInicio));
}

// The values of a comma-separated line, each between double quotes (a doubled quote inside is one).
std::vector<std::string> ValoresLinha(const std::string& l) {
  std::string wTexto;
  std::vector<unsigned> wFins;
  // The largest size_t is a limit no line reaches, so the split runs to the end of the line.
  DivideValoresLinha(l, static_cast<size_t>(-1), wTexto, wFins);
  std::vector<std::string> w;
  w.reserve(wFins.size());
  unsigned wInicio = 0;
  for (unsigned f : wFins) {
    w.emplace_back(wTexto, wInicio, f - wInicio);
    wInicio = f;
  }
  return w;
}

// The fields a line leaves marked when it does not give them: "#" for a text, -1 for an integer.
const char* const cCamposMarcadosLayout[] = {"BDIND_ORIG_CRED", "BDCODBASECRED", "BDORDENATVPREV"};

std::string DataTextoLayout(TDateTime d) {
  int a = 0, m = 0, dd = 0;
  DecodeDate(d, a, m, dd);
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", dd, m, a);
  return b;
}

// A CNPJ (14 digits, or twelve letters and digits and two check digits) or CPF (11) with its
// punctuation; empty for any other text. A CNPJ of letters is told from a participant's name by its
// check digits: a name such as "LOJA CENTRO 12" stays a name.
std::string MascaraDocumentoLayout(const std::string& prTexto) {
  // The document without punctuation decides the branch: letters left in it mean either a CNPJ
  // with letters or a name, digits alone mean a plain CNPJ or CPF.
  const std::string d = TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(prTexto);
  if (d.find_first_not_of("0123456789") != std::string::npos)
    return TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(d) ? TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(d)
                                                       : std::string();
  // The digits passed, but the original text may hold more than a document's own separators; any
  // other character makes the answer empty.
  for (unsigned char c : Trim(prTexto))
    if (!std::isdigit(c) && c != '.' && c != '-' && c != '/' && c != ' ') return std::string();
  // For digits the length alone decides and no check digit is tested here: 12345678000195 becomes
  // 12.345.678/0001-95, and 11 digits take the CPF mask. Any other length falls through to the
  // empty text.
  if (d.size() == 14)
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
  if (d.size() == 11) return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
  return std::string();
}

}  // namespace uImportacaoLancamentoPadraoMGR_

using namespace uImportacaoLancamentoPadraoMGR_;

std::vector<std::string> ValoresLinhaLeiaute(const std::string& prLinha) { return ValoresLinha(prLinha); }

// A multiply-and-xor hash over the bytes with ASCII letters raised to capitals. It must fold case
// exactly as TIgualNome does: two names that compare equal but hash differently would land in
// different buckets and a column would not be found.
size_t TLinhasLancamento::THashNome::operator()(const std::string& prNome) const noexcept {
  size_t h = 1469598103934665603ULL;
  for (char c : prNome) h = (h ^ static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c)) * 1099511628211ULL;
  return h;
}

// Equality of column names without regard to ASCII case, the partner of THashNome in the name map.
// If the folding of one changes, the other has to follow.
bool TLinhasLancamento::TIgualNome::operator()(const std::string& a, const std::string& b) const noexcept {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
    const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 'a' + 'A') : b[i];
    if (x != y) return false;
  }
  return true;
}

// The first definition of a name wins and a repeat is ignored, so a layout that declares its own
// form of a common column must do so before the common ones are added. The index given is the
// place in FCampos, which is also the column's place in each row.
void TLinhasLancamento::AddField(const std::string& prNome, char prTipo, int prTipoBase, int prTamanho) {
  if (TemCampo(prNome)) return;
  FPorNome.emplace(prNome, static_cast<int>(FCampos.size()));
  FCampos.push_back({prNome, prTipo, prTipoBase, prTamanho});
}

// Gives -1 for an unknown name. ValorColuna accepts that value and answers with an empty one, so
// callers may pass the result on unchecked.
int TLinhasLancamento::Indice(const std::string& prNome) const {
  const auto it = FPorNome.find(prNome);
  return it == FPorNome.end() ? -1 : it->second;
}

// A lookup for names written as literals in the code: the answer is remembered by the address of
// the text, sparing the building of a std::string and its hash on repeated calls. The memory is
// changed inside a const method, so one object must not be queried from two threads at once.
int TLinhasLancamento::Indice(const char* prNome) const {
  if (!prNome) return -1;
  constexpr size_t cLugares = 1024;
  if (FLembrados.empty()) FLembrados.resize(cLugares);
  const auto wEndereco = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(prNome));
  // The multiplication spreads the address bits and the shift by 54 keeps the top 10 of 64, giving
  // a slot from 0 to 1023. That range must match cLugares; changing one means changing the other.
  // Two addresses that share a slot just overwrite each other.
  TNomeLembrado& g = FLembrados[(wEndereco * 0x9E3779B97F4A7C15ULL) >> 54];
  // The same address, the same columns and the same text: the same answer.
  if (g.Endereco == prNome && g.Campos == FCampos.size() && std::strcmp(prNome, g.Nome.c_str()) == 0) return g.Coluna;
  // The text is copied because the same address may later hold another name, which the comparison
  // above then notices. The column count is kept because a name remembered as unknown (-1) may
  // exist after another AddField.
  g.Nome = prNome;
  g.Coluna = Indice(g.Nome);
  g.Campos = FCampos.size();
  g.Endereco = prNome;
  return g.Coluna;
}

TImportacaoLancamentoPadraoMGR::TImportacaoLancamentoPadraoMGR(TComponent* prOwner)
    : TSessaoImportacaoPadraoKVT(prOwner) {}

TImportacaoLancamentoPadraoMGR::~TImportacaoLancamentoPadraoMGR() = default;

// Created at the first request and kept, so messages from the reading, the company check and the
// writing gather in one list.
TInconsistencias_KVT* TImportacaoLancamentoPadraoMGR::GetInconsistenciasKVT() {
  if (!FInconsistencias) FInconsistencias = new TInconsistencias_KVT(this);
  return FInconsistencias;
}

void TImportacaoLancamentoPadraoMGR::AddPosicaoCampo(const std::string& prNome, int prPosicao) {
  // Positions count from 1; zero or a negative number means that the layout doesn't have the
  // column, and nothing is recorded.
  if (prPosicao <= 0) return;
  // One position per column: a leaf's position replaces an earlier one of the same column.
  for (auto& [p, n] : FListaPosicaoCampos)
    if (Maiusculas(n) == Maiusculas(prNome)) {
      p = prPosicao;
      return;
    }
  FListaPosicaoCampos.push_back({prPosicao, prNome});
}

void TImportacaoLancamentoPadraoMGR::DefineCdsFieldsLancamento() {
  for (const auto& c : cColunasBase) AddField(c.Nome, c.Tipo, c.TipoBase, c.Tamanho);
}

// Nothing to place here: the common columns have no position of their own, and a derived layout
// supplies them through AddPosicaoCampo.
void TImportacaoLancamentoPadraoMGR::SetListaPosicaoCampos() {}

// Gives the run its lines directly instead of a file. Texts and ids are kept in two lists of equal
// order, so the line numbered n has its id at n-1, which is how SetDadosLancamentoDAO finds it.
// Once called, the list is the source even when it is empty.
void TImportacaoLancamentoPadraoMGR::SetListaArquivos(const std::vector<std::pair<std::string, int>>& prLinhas) {
  FChaves.clear();
  FLinhasLista.clear();
  for (const auto& [l, id] : prLinhas) {
    FLinhasLista.push_back(l);
    FChaves.push_back(id);
  }
  FUsaLista = true;
}

// ---- the current line

std::string TImportacaoLancamentoPadraoMGR::TextoValor(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }

// A text that isn't an integer gives the default as well, not just an empty value; other kinds of
// value are converted directly.
int TImportacaoLancamentoPadraoMGR::InteiroValor(const Variant& v, int prPadrao) {
  if (v.IsNull()) return prPadrao;
  if (v.VarType() == TVarType::String) return StrToIntDef(Trim(v.AsString()), prPadrao);
  return static_cast<int>(v.AsInt64Def());
}

TDateTime TImportacaoLancamentoPadraoMGR::DataValor(const Variant& v) { return v.IsNull() ? TDateTime(0.0) : v.AsDateTime(); }

// Fetches one column of the company's data for the month of the final date. Results are kept in
// FDadosEmpresa, which Execute empties, so a change of company or period takes effect with the
// next run.
Variant TImportacaoLancamentoPadraoMGR::DadoEmpresa(const std::string& prColuna) {
  // Read once per run and column (the company and its month do not change within a run).
  for (const auto& [c, v] : FDadosEmpresa)
    if (c == prColuna) return v;
  // The month is passed as one number, year times 100 plus month: a final date in March 2024 gives
  // 202403. Without a final date it is 0.
  int a = 0, m = 0, d = 0;
  if (FDataFim.Value > 0) DecodeDate(FDataFim, a, m, d);
  TTextoSQL s("select first 1 E.");
  s.Identificador(prColuna) << " from SP_CONSULTAEMPRESAS_SIS(" << (a * 100 + m) << ", " << FCodEmp << ", 0) E";
  const auto r = TConexaoBanco::Atual().ConsultaSQL(s.Texto());
  // An empty result is remembered as an empty value, so a missing row is not asked for again.
  FDadosEmpresa.push_back({prColuna, r.empty() ? Variant() : r[0][0]});
  return FDadosEmpresa.back().second;
}

int TImportacaoLancamentoPadraoMGR::DeclaranteDMED() {
  // A column of the company's registry, not of its monthly data; read once per run.
  const std::string wChave = "TEMPRESAS.BDTIPODECLARANTEDMED";
  for (const auto& [c, v] : FDadosEmpresa)
    if (c == wChave) return static_cast<int>(v.AsInt64Def());
  TTextoSQL s("select BDTIPODECLARANTEDMED from TEMPRESAS where BDCODEMP = ");
  s << FCodEmp;
  const auto r = TConexaoBanco::Atual().ConsultaSQL(s.Texto());
  // A missing company or an empty column is stored as 0, which SetDadosDMED treats as "not a
  // declarant".
  FDadosEmpresa.push_back({wChave, r.empty() || r[0][0].IsNull() ? Variant(0) : r[0][0]});
  return static_cast<int>(FDadosEmpresa.back().second.AsInt64Def());
}

// Reads one action configured for the company and the month of the final date, or an empty text
// when there is none. Unlike DadoEmpresa it keeps nothing, so each call is a query.
std::string TImportacaoLancamentoPadraoMGR::AcaoInconsistencia(const std::string& prColuna) {
  int a = 0, m = 0, d = 0;
  if (FDataFim.Value > 0) DecodeDate(FDataFim, a, m, d);
  TTextoSQL s("select first 1 A.");
  s.Identificador(prColuna) << " from SP_GET_ACOES_INCONSISTENCIA(" << FCodEmp << ", " << (a * 100 + m) << ") A";
  const auto r = TConexaoBanco::Atual().ConsultaSQL(s.Texto());
  return r.empty() ? std::string() : Trim(r[0][0].AsStringDef());
}

bool TImportacaoLancamentoPadraoMGR::CancelamentoPedido() const { return FStatus && FStatus->getCancel(); }

void TImportacaoLancamentoPadraoMGR::Progresso(int prPorcento) const {
  if (FStatus) FStatus->setPrimaryStatusProgress(std::clamp(prPorcento, 0, 100));
}

// ---- reading

void TImportacaoLancamentoPadraoMGR::PoeValor(std::vector<Variant>& prLinha, int prColuna, const std::string& prTexto) const {
  const TCampoLinhaLancamento& c = FCdsFieldsLancamento.Campos()[prColuna];
  switch (c.Tipo) {
    case 'N': prLinha[prColuna] = Variant(NumeroArquivo(prTexto)); break;
    // Read as a number first and then rounded, so "3,0" is accepted as 3 and "2,6" becomes 3.
    case 'I': prLinha[prColuna] = Variant(static_cast<int>(std::lround(NumeroArquivo(prTexto)))); break;
    case 'D': {
      const TDateTime d = DataArquivo(prTexto);
      // An unreadable date is stored as empty, not as the zero date; Percorre later finds no date
      // for the line and treats it as outside the period.
      prLinha[prColuna] = d.Value > 0 ? Variant(d) : Variant();
      break;
    }
    default: {
      std::string w = c.TipoBase == 1 ? SemPontuacao(prTexto) : prTexto;
      // Widths count characters, never cutting one of UTF-8.
      if (c.Tamanho > 0) {
        int n = 0;
        // Bytes of the form 10xxxxxx continue a character and aren't counted. The cut falls on the
        // first byte of the character over the limit: "ação" limited to 2 is cut at byte 3, where
        // "ã" starts, and leaves "aç" whole.
        for (size_t i = 0; i < w.size(); ++i)
          if ((static_cast<unsigned char>(w[i]) & 0xC0) != 0x80 && ++n > c.Tamanho) {
            w.resize(i);
            break;
          }
      }
      prLinha[prColuna] = Variant(std::move(w));
    }
  }
}

// Resolves names to column numbers once per run, so that the per-line code works with indexes. It
// must run after the columns and positions are declared and before a line is read; a column added
// later would have no place in the vectors sized here.
void TImportacaoLancamentoPadraoMGR::PreparaColunas() {
  const size_t n = FCdsFieldsLancamento.Campos().size();
  FColunasChave.clear();
  std::string c;
  // The added ";" closes the last name of the index, which would otherwise be left in the
  // accumulator. Names the layout lacks are skipped.
  for (char ch : FCdsFieldsLancamento.GetIndice() + ";") {
    if (ch != ';') {
      c += ch;
      continue;
    }
    if (FCdsFieldsLancamento.Indice(c) >= 0) FColunasChave.push_back(FCdsFieldsLancamento.Indice(c));
    c.clear();
  }
  FEhColunaChave.assign(n, 0);
  for (int i : FColunasChave) FEhColunaChave[static_cast<size_t>(i)] = 1;
  FColunasPorPosicao.clear();
  for (const auto& [p, wNome] : FListaPosicaoCampos) {
    const int i = FCdsFieldsLancamento.Indice(wNome);
    if (i < 0) continue;
    // Slot p-1 holds the columns fed by position p, and one position may feed several. Positions
    // without a column leave an empty slot, so the slot number always matches the value's place in
    // the line.
    if (FColunasPorPosicao.size() < static_cast<size_t>(p)) FColunasPorPosicao.resize(static_cast<size_t>(p));
    FColunasPorPosicao[static_cast<size_t>(p) - 1].push_back(i);
  }
  // The highest position that a grouping column reads, counted from 1. The first pass stops
  // splitting there; 0 means that the key needs nothing from the line.
  FUltimaPosicaoChave = 0;
  for (size_t k = 0; k < FColunasPorPosicao.size(); ++k)
    for (int i : FColunasPorPosicao[k])
      if (FEhColunaChave[static_cast<size_t>(i)]) FUltimaPosicaoChave = k + 1;
  FColunasMarcadas.clear();
  for (const char* m : cCamposMarcadosLayout)
    if (const int i = FCdsFieldsLancamento.Indice(m); i >= 0) FColunasMarcadas.push_back(i);
  FColunaPosArquivo = FCdsFieldsLancamento.Indice("BDPOSARQUIVO");
  for (int g = 0; g < 9; ++g) {
    const std::string n = std::to_string(g + 1);
    int k = 0;
    // The order of these seven names is the order of the enum in SetCamposVarAliqDAO, which uses
    // it to index the row. The two must be changed together.
    for (const char* c : {"BDBASEICMS_ISS", "BDALIQICMS_ISS", "BDISENTASICMS_ISS", "BDOUTRASICMS_ISS", "BDREDBCICMS_ISS",
                          "BDBASEREDICMS_ISS", "BDVLRICMS_ISS"})
      FColunasAliquota[g][k++] = FCdsFieldsLancamento.Indice(c + n);
    FColunasCentro[g][0] = FCdsFieldsLancamento.Indice("BDNOMECC" + n);
    FColunasCentro[g][1] = FCdsFieldsLancamento.Indice("BDPERCC" + n);
  }
  FLinhaCorrente.assign(n, Variant());
  // Starts as "all converted, nothing deferred", because the first line is read whole into
  // FLinhaCorrente and the company check reads it before any deferral begins.
  FConvertida.assign(n, 1);
  FLinhaAdiada = false;
  FEhColunaMarcada.assign(n, 0);
  for (int i : FColunasMarcadas) FEhColunaMarcada[static_cast<size_t>(i)] = 1;
  // For each column, the slot of its value: -1 when no position gives it, -2 in all of them when
  // the deferred reading can't be used.
  FPosicaoColuna.assign(n, -1);
  for (size_t k = 0; k < FColunasPorPosicao.size(); ++k)
    for (int i : FColunasPorPosicao[k]) {
      // A column fed by two positions has no single slot to remember. The whole table is then
      // marked -2, and CarregaLinha converts such lines in full, where the later position
      // overwrites the earlier one.
      if (FPosicaoColuna[static_cast<size_t>(i)] != -1) {
        FPosicaoColuna.assign(n, -2);
        return;
      }
      FPosicaoColuna[static_cast<size_t>(i)] = static_cast<int>(k);
    }
}

// Gives a column of the current line, converting it at its first use when the line was loaded
// deferred. Without a current line, or for column -1, the answer is a shared empty value. The
// reference points into the row, so it must not be kept past the loading of the next line.
const Variant& TImportacaoLancamentoPadraoMGR::ValorColuna(int prColuna) const {
  static const Variant cNulo;
  if (!FLinhaAtual || prColuna < 0) return cNulo;
  if (FLinhaAtual == &FLinhaCorrente && FLinhaAdiada && !FConvertida[static_cast<size_t>(prColuna)])
    ConverteColuna(prColuna);
  return (*FLinhaAtual)[static_cast<size_t>(prColuna)];
}

// Does for one column what MontaLinhaTexto does for a whole row, and both must give the same
// result. It depends on FTextoValores and FFimValores still holding the split of the current line.
void TImportacaoLancamentoPadraoMGR::ConverteColuna(int prColuna) const {
  const size_t i = static_cast<size_t>(prColuna);
  FConvertida[i] = 1;
  Variant& v = FLinhaCorrente[i];
  // The line number isn't among the values of the text; it comes from the number saved by
  // CarregaLinha, even if the layout gives this column a position.
  if (prColuna == FColunaPosArquivo) {
    v = Variant(FNumeroAdiado);
    return;
  }
  // A position the line gives: its value; else a marked column's mark, or empty.
  const int p = FPosicaoColuna[i];
  // A slot past the last value means that the line was shorter than the layout. A blank value
  // inside the line still enters here and is stored as blank, so the mark below is for columns the
  // line doesn't reach or the layout doesn't place.
  if (p >= 0 && static_cast<size_t>(p) < FFimValores.size()) {
    const unsigned wInicio = p == 0 ? 0u : FFimValores[static_cast<size_t>(p) - 1];
    FValorColuna.assign(FTextoValores, wInicio, FFimValores[static_cast<size_t>(p)] - wInicio);
    PoeValor(FLinhaCorrente, prColuna, FValorColuna);
  } else if (FEhColunaMarcada[i]) {
    v = FCdsFieldsLancamento.Campos()[i].Tipo == 'I' ? Variant(-1) : Variant(std::string("#"));
  } else if (!v.IsNull()) {
    v = Variant();
  }
}

// Splits into the buffers shared by the whole object. Splitting another line discards the values
// behind columns of the current line that haven't been converted yet.
void TImportacaoLancamentoPadraoMGR::DivideLinha(const std::string& l, size_t prUltima) {
  DivideValoresLinha(l, prUltima, FTextoValores, FFimValores);
}

// Fills a row at once from a line of text. With prSoChave it touches just the grouping columns and
// the line number, and the other columns keep stale values, so such a row serves for nothing but
// ChaveLinha.
void TImportacaoLancamentoPadraoMGR::MontaLinhaTexto(const std::string& prTexto, int prNumero,
                                                     std::vector<Variant>& prLinha, bool prSoChave) {
  // The key reads the grouping columns only: only they are made empty first.
  if (prSoChave) {
    for (int i : FColunasChave) prLinha[static_cast<size_t>(i)] = Variant();
  } else {
    // The order matters: empty first, then the marks, then the values of the line, so that a value
    // given overrides its mark and a short line keeps it.
    for (Variant& v : prLinha)
      if (!v.IsNull()) v = Variant();
    for (int i : FColunasMarcadas)
      prLinha[static_cast<size_t>(i)] =
          FCdsFieldsLancamento.Campos()[static_cast<size_t>(i)].Tipo == 'I' ? Variant(-1) : Variant(std::string("#"));
  }
  // The values of the line, each into the columns of its position; a short line leaves the later
  // columns as they are, and no value is needed past the last position read (past the key's, for
  // the key).
  DivideLinha(prTexto, prSoChave ? FUltimaPosicaoChave : FColunasPorPosicao.size());
  for (size_t k = 0; k < FFimValores.size() && k < FColunasPorPosicao.size(); ++k)
    for (int i : FColunasPorPosicao[k])
      if (!prSoChave || FEhColunaChave[static_cast<size_t>(i)]) {
        const unsigned wInicio = k == 0 ? 0u : FFimValores[k - 1];
        FValorColuna.assign(FTextoValores, wInicio, FFimValores[k] - wInicio);
        PoeValor(prLinha, i, FValorColuna);
      }
  if (FColunaPosArquivo >= 0) prLinha[static_cast<size_t>(FColunaPosArquivo)] = Variant(prNumero);
}

// Joins the grouping columns into one text whose byte order is the order of the columns compared
// one after the other. The closing byte 0 keeps ("1","23") apart from ("12","3"), which would both
// be "123" without it. An empty value and an empty text give the same key.
std::string TImportacaoLancamentoPadraoMGR::ChaveLinha(const std::vector<Variant>& prLinha) const {
  std::string w;
  for (int c : FColunasChave) {
    const Variant& v = prLinha[static_cast<size_t>(c)];
    if (!v.IsNull()) {
      const std::string* p = v.TextPtr();
      const std::string wTexto = p ? std::string() : v.AsString();
      // Bytes 0 and 1 take two bytes, so that the end of a text (byte 0) sorts below all of them.
      for (char ch : p ? *p : wTexto) {
        if (ch == '\0' || ch == '\1') {
          // A byte 0 is written as 1,1 and a byte 1 as 1,2, so neither can be mistaken for the end
          // of a column and their relative order is kept.
          w += '\1';
          w += static_cast<char>(ch + 1);
        } else {
          w += ch;
        }
      }
    }
    w += '\0';
  }
  return w;
}

// Reads a line that is one JSON object whose keys are column names, in either case of letters.
// Unknown keys and nulls are skipped, leaving the column empty. A line that isn't an object stops
// the run with its number.
void TImportacaoLancamentoPadraoMGR::LeLinhaJSON(const std::string& prLinha, int prNumero) {
  const nlohmann::json j = nlohmann::json::parse(prLinha, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw Exception("Linha " + std::to_string(prNumero) + " do arquivo não é um objeto JSON.");
  std::vector<Variant> wLinha(FCdsFieldsLancamento.Campos().size());
  for (auto it = j.begin(); it != j.end(); ++it) {
    const int i = FCdsFieldsLancamento.Indice(it.key());
    if (i < 0 || it->is_null()) continue;
    // Numbers and booleans are turned back into text so that they pass through the same conversion
    // and width rules as the values of a delimited line.
    PoeValor(wLinha, i, it->is_string() ? it->get<std::string>() : it->dump());
  }
  const int wPos = FCdsFieldsLancamento.Indice("BDPOSARQUIVO");
  // Set after the keys, so the real line number stands even if the object carries a key of this
  // name.
  if (wPos >= 0) wLinha[wPos] = Variant(prNumero);
  FCdsFieldsLancamento.Linhas().push_back(std::move(wLinha));
}

// Eight digits, with any punctuation ignored, come out as five, a hyphen and three: "12345678"
// gives "12345-678". Any other count of digits returns the text unchanged.
std::string TImportacaoLancamentoPadraoMGR::FormatarCEP(const std::string& prTexto) {
  const std::string d = SoDigitosLayout(prTexto);
  if (d.size() != 8) return prTexto;
  return d.substr(0, 5) + "-" + d.substr(5, 3);
}

// Finds a city's code by name within a state and gives 0 for an empty or unknown name. The names
// are compared here after AnsiUpperCase on both sides, not in the query, so the query brings every
// city of the state.
int TImportacaoLancamentoPadraoMGR::BuscaCodIBGE(const std::string& prCidade, const std::string& prUF) {
  const std::string wNome = AnsiUpperCase(Trim(prCidade));
  if (wNome.empty()) return 0;
  TTextoSQL s("select C.BDNOMCID, C.BDCODIBGE from TCIDADE C join TUF U on U.BDCODUF = C.BDCODUF where U.BDSIGLAUF = ");
  s.Literal(UpperCase(Trim(prUF)));
  for (const auto& r : TConexaoBanco::Atual().ConsultaSQL(s.Texto()))
    if (AnsiUpperCase(Trim(r[0].AsStringDef())) == wNome) return static_cast<int>(r[1].AsInt64Def());
  return 0;
}

// Expands one line of a partner's file into a row for each note in its "items". A line without
// that key is taken as a plain object of columns. Absent required keys throw, which ends the
// reading.
void TImportacaoLancamentoPadraoMGR::CarregaJson(const std::string& prLinha, int prNumero) {
  const nlohmann::json j = nlohmann::json::parse(prLinha, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("items")) {
    LeLinhaJSON(prLinha, prNumero);
    return;
  }
  FIsNibo = true;
  TConexaoBanco& c = TConexaoBanco::Atual();
  // The payment plan and the city depend on the company alone, so they are read with the first
  // such line; Execute resets the flag for the next run.
  if (!FParceiroLido) {
    FParceiroLido = true;
    const Variant wPla = DadoEmpresa("BDCODIGOPLA");
    wTemPlanoPagamento =
        !wPla.IsNull() && wPla.AsInt64Def() > 0 &&
        c.ValorSQL("select count(*) from TPLANO_PAGAMENTO where BDCODIGOPLA = " + std::to_string(wPla.AsInt64Def()))
                .AsInt64Def() > 0;
    // The company's city: its IBGE code (the registry's code when it has none).
    const Variant wCid = DadoEmpresa("BDCODCID");
    if (!wCid.IsNull()) {
      const Variant v =
          c.ValorSQL("select coalesce(BDCODIBGE, BDCODCID) from TCIDADE where BDCODCID = " + std::to_string(wCid.AsInt64Def()));
      FIBGEEmpresa = static_cast<int>(v.IsNull() ? wCid.AsInt64Def() : v.AsInt64Def());
    }
  }
  // The default participant is looked up until one is found; while the answer is empty, the next
  // line asks again.
  if (wCNPJTerAcoes.empty()) {
    const std::string wCod = AcaoInconsistencia("BDCODTERSER");
    if (!wCod.empty() && StrToIntDef(wCod, 0) > 0) {
      const Variant v = c.ValorSQL("select BDCGCTER from TTERCEIRO where BDCODTER = " + std::to_string(StrToIntDef(wCod, 0)));
      if (!v.IsNull()) wCNPJTerAcoes = Trim(v.AsString());
    }
  }
  const std::string wEspecieAcoes = AcaoInconsistencia("BDESPECIESER");
  const std::string wSerieAcoes = AcaoInconsistencia("BDSERIESER");
  const bool wTemAcoes = !AcaoInconsistencia("BDCODPLANOINCONS").empty();
  auto wTexto = [](const nlohmann::json& o, const char* k) -> std::string {
    if (!o.is_object() || !o.contains(k) || o[k].is_null()) return std::string();
    return o[k].is_string() ? o[k].get<std::string>() : o[k].dump();
  };
  // A required key: its absence stops the run naming the key.
  auto wExige = [&](const nlohmann::json& o, const char* k) -> const nlohmann::json& {
    if (!o.is_object() || !o.contains(k))
      throw Exception("Linha " + std::to_string(prNumero) + " do arquivo: a nota não tem \"" + k + "\".");
    return o[k];
  };
  const nlohmann::json& wItens = j["items"];
  if (!wItens.is_array()) throw Exception("Linha " + std::to_string(prNumero) + " do arquivo: \"items\" não é uma lista.");
  // Carries the date from one note to the next within this line of the file.
  TDateTime wDataAnterior;
  for (const nlohmann::json& n : wItens) {
    if (n.contains("status") && n["status"].is_object()) {
      const nlohmann::json& st = n["status"];
      // Notes whose status object has no code are left out, as are those with the reprocessing
      // code tested next; a note with no status object at all goes on and gets situation "00".
      if (!st.contains("code") || st["code"].is_null()) continue;
      if (wTexto(st, "codrepro") == "799") continue;
    }
    std::vector<Variant> wLinha(FCdsFieldsLancamento.Campos().size());
    auto wPoe = [&](const char* prCampo, const std::string& prValor) {
      const int i = FCdsFieldsLancamento.Indice(prCampo);
      if (i >= 0) PoeValor(wLinha, i, prValor);
    };
    const bool wStatus = n.contains("status") && n["status"].is_object();
    const std::string wDescricao = wStatus ? wTexto(n["status"], "description") : std::string();
    if (wStatus && !n["status"].contains("description"))
      throw Exception("Linha " + std::to_string(prNumero) + " do arquivo: a nota não tem \"status\".\"description\".");
    wPoe("BDSITUACAODOC", wStatus && AnsiUpperCase(Trim(wDescricao)) == "CANCELADA" ? "02" : "00");
    if (n.contains("number") && !n["number"].is_null()) {
      wPoe("BDNUMDOCINI", wTexto(n, "number"));
      wPoe("BDNUMDOCFIM", wTexto(n, "number"));
    }
    // The date is the first that can be read of three: the accrual date, the authorisation date,
    // then the previous note's. With none of them the column stays empty.
    TDateTime wData = DataArquivo(wTexto(n, "accrualRpsDate"));
    if (wData.Value <= 0) wData = DataArquivo(wTexto(n, "authorizeDate"));
    if (wData.Value <= 0) wData = wDataAnterior;
    wDataAnterior = wData;
    if (const int i = FCdsFieldsLancamento.Indice("BDDATAEMISSAO"); i >= 0 && wData.Value > 0) wLinha[i] = Variant(wData);
    const nlohmann::json& wValor = wExige(n, "value");
    wPoe("BDVLRCONTAB", wValor.is_string() ? wValor.get<std::string>() : wValor.dump());
    wPoe("BDCONDPGTO", wTemPlanoPagamento ? "P" : "V");
    // The customer: the participant registered by its document, else the plan's default one.
    std::string wCNPJ, wNome, wEmail, wUF, wCidade;
    if (n.contains("customer") && n["customer"].is_object()) {
      const nlohmann::json& cu = n["customer"];
      wCNPJ = Trim(wTexto(cu, "cpfCnpj"));
      wNome = wTexto(cu, "name");
      wEmail = wTexto(cu, "email");
      if (cu.contains("address") && cu["address"].is_object()) {
        const nlohmann::json& a = cu["address"];
        wUF = wTexto(a, "uf");
        wCidade = wTexto(a, "city");
        if (FImportacaoTerceiro) {
          // Cleared for each customer object, so that an address absent from this note isn't
          // filled with the one left by the note before.
          FImportacaoTerceiro->InicializaVariaveis();
          FImportacaoTerceiro->SetEndereco(wTexto(a, "address"));
          FImportacaoTerceiro->SetNumero(wTexto(a, "number"));
          FImportacaoTerceiro->SetBairro(wTexto(a, "district"));
          FImportacaoTerceiro->SetCEP(FormatarCEP(wTexto(a, "postalCode")));
        }
      } else if (FImportacaoTerceiro) {
        FImportacaoTerceiro->InicializaVariaveis();
      }
    }
    // This call may rewrite wCNPJ into the registry's form, so it has to come before BDCODTER is
    // stored; the header looks the participant up by that same form.
    if (FImportacaoTerceiro && !wCNPJ.empty()) RegistraClienteParceiro(wCNPJ, wNome, wEmail, wUF, wCidade, wData);
    wPoe("BDCODTER", wCNPJ.empty() ? wCNPJTerAcoes : wCNPJ);
    if (wTemAcoes) {
      wPoe("BDESPECIE", wEspecieAcoes);
      wPoe("BDSERIE", wSerieAcoes);
    }
    const nlohmann::json& wServico = wExige(n, "service");
    wPoe("BDCODMUNATVM", wTexto(wServico, "serviceListItemLC116"));
    const int wIBGE = BuscaCodIBGE(wCidade, wUF);
    wPoe("BDCODCID", std::to_string(wIBGE));
    auto wImposto = [&](const char* k) -> const nlohmann::json& { return wExige(wServico, k); };
    auto wNumero = [&](const nlohmann::json& o, const char* k) -> std::string {
      if (!o.is_object() || !o.contains(k) || o[k].is_null()) return "0";
      return o[k].is_string() ? o[k].get<std::string>() : o[k].dump();
    };
    // Accepts a JSON true or the text "true" in any case of letters; every other value counts as
    // not retained. The key itself is required.
    auto wRetido = [&](const nlohmann::json& o) {
      const nlohmann::json& r = wExige(o, "retained");
      return r.is_boolean() ? r.get<bool>() : (r.is_string() && UpperCase(r.get<std::string>()) == "TRUE");
    };
    // A retained tax and an owed one go to different columns. For ISS the rate is stored only when
    // it isn't retained; for INSS and CSLL, further down, an amount that isn't retained is not
    // stored at all.
    const nlohmann::json& wISS = wImposto("iss");
    if (wRetido(wISS)) {
      wPoe("BDISSRET", wNumero(wISS, "value"));
    } else {
      wPoe("BDVLRISS", wNumero(wISS, "value"));
      wPoe("BDALIQISS", wNumero(wISS, "aliquot"));
    }
    const nlohmann::json& wPIS = wImposto("pis");
    wPoe(wRetido(wPIS) ? "BDRETPIS" : "BDVLRPIS", wNumero(wPIS, "value"));
    const nlohmann::json& wCOF = wImposto("cofins");
    wPoe(wRetido(wCOF) ? "BDRETCOFINS" : "BDVLRCOFINS", wNumero(wCOF, "value"));
    const nlohmann::json& wIR = wImposto("ir");
    wPoe("BDIRDEB", wNumero(wIR, "value"));
    wPoe("BDIRALIQ", wNumero(wIR, "aliquot"));
    const nlohmann::json& wINSS = wImposto("inss");
    if (wRetido(wINSS)) wPoe("BDRETINSS", wNumero(wINSS, "value"));
    const nlohmann::json& wCSLL = wImposto("csll");
    if (wRetido(wCSLL)) wPoe("BDRETCONSOC", wNumero(wCSLL, "value"));
    // The nature: the company's own city (by IBGE code) is the service inside the city.
    wPoe("BDCODNAT", wIBGE > 0 && wIBGE == FIBGEEmpresa ? "5933000" : "6933000");
    const int wPos = FCdsFieldsLancamento.Indice("BDPOSARQUIVO");
    // Notes expanded from one line share its number, so an error message points to the line of the
    // file and not to the note.
    if (wPos >= 0) wLinha[wPos] = Variant(prNumero);
    FCdsFieldsLancamento.Linhas().push_back(std::move(wLinha));
  }
}

// Registers a partner's customer unless the database already has the document. prDocumento is also
// an output: it returns in the registry's form even when nothing is registered. The caller must
// have checked FImportacaoTerceiro and already set the address on it.
void TImportacaoLancamentoPadraoMGR::RegistraClienteParceiro(std::string& prDocumento, const std::string& prNome,
                                                             const std::string& prEmail, const std::string& prUF,
                                                             const std::string& prCidade, TDateTime prData) {
  TImportacaoCadTerceiros& t = *FImportacaoTerceiro;
  t.SetCNPJ(prDocumento);
  // The registry's form of the document, by which the header finds the participant.
  prDocumento = t.GetCNPJ();
  // A customer the registry holds already (under its mask or its digits alone) is not registered
  // again; the run's own are found in the writer's registry.
  TTextoSQL s("select first 1 BDCODTER from TTERCEIRO where BDCGCTER = ");
  s.Literal(t.GetCNPJ());
  s << " or BDCGCTER = ";
  s.Literal(TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(t.GetCNPJ()));
  if (!TConexaoBanco::Atual().ConsultaSQL(s.Texto()).empty()) return;
  t.SetNome(prNome);
  t.SetEmail(prEmail);
  t.SetSiglaUF(UpperCase(Trim(prUF)));
  t.SetNomeCidade(prCidade);
  // Without a date the reference month isn't set. With one it is year times 100 plus month, as in
  // 202403.
  if (prData.Value > 0) {
    int a = 0, m = 0, d = 0;
    DecodeDate(prData, a, m, d);
    t.SetRefEmp(a * 100 + m);
  }
  t.SetRegistro();
}

std::string TImportacaoLancamentoPadraoMGR::CNPJEmpresa() {
  TTextoSQL s("select E.BDCNPJEMP from TEMPRESAS E where E.BDCODEMP = ");
  s << FCodEmp;
  const auto r = TConexaoBanco::Atual().ConsultaSQL(s.Texto());
  return r.empty() ? std::string() : Trim(r[0][0].AsStringDef());
}

// Decides from the first line whether the file belongs to the selected company. A different CNPJ
// always refuses the file; a blank one is accepted, refused or asked about, depending on the kind
// of run. A layout without the company column passes.
bool TImportacaoLancamentoPadraoMGR::VerificaMesmaEmpresa() {
  if (!FCdsFieldsLancamento.TemCampo("BDCNPJEMP")) return true;
  // The first line: the table's first row (partner runs), else the line just read.
  const std::vector<Variant>* wPrimeira = &FLinhaCorrente;
  if (FLinhasNaTabela) {
    // The first line produced no row, so there is no CNPJ to compare.
    if (FCdsFieldsLancamento.Linhas().empty()) return true;
    wPrimeira = &FCdsFieldsLancamento.Linhas().front();
  }
  const std::vector<Variant>* wAnterior = FLinhaAtual;
  // Texto reads the current line, so the first one is made current for a moment and the previous
  // pointer is put back at once.
  FLinhaAtual = wPrimeira;
  const std::string wArquivo = Trim(Texto("BDCNPJEMP"));
  FLinhaAtual = wAnterior;
  const std::string wEmpresa = CNPJEmpresa();
  // Compared without punctuation, the letters of a CNPJ of letters and digits included: two such
  // CNPJs of the same digits are two companies.
  if (!wArquivo.empty() &&
      TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(wArquivo) == TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(wEmpresa))
    return true;
  const bool wSemTela = FTipoImportacaoAutomatica != tiaNenhum;
  if (!wArquivo.empty()) {
    // An identifier that can't be masked is shown as it came, so that the message still tells what
    // the file holds.
    const std::string wMascara = MascaraDocumentoLayout(wArquivo).empty() ? wArquivo : MascaraDocumentoLayout(wArquivo);
    const std::string wTexto = "CNPJ da empresa lançada no arquivo diferente da empresa selecionada!\nCNPJ da empresa no arquivo: '" +
                               wMascara + "'\nCNPJ da empresa selecionada: '" + wEmpresa + "'";
    if (wSemTela) {
      // Unattended: the text goes to the run's list, naming the file.
      nlohmann::json j;
      j["Arquivo"] = FArquivo;
      GetInconsistenciasKVT()->Add_Informativo(wTexto, true, nullptr, ciNenhum, &j);
    } else {
      MessageDlgKVT(wTexto, mtWarning, {mbOK}, 0);
    }
    return false;
  }
  // This kind of run accepts a blank CNPJ without a message; the other unattended kinds refuse it
  // below.
  if (FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente) return true;
  const std::string wPergunta = "CNPJ no arquivo está vazio, pode não ser da empresa atual!\n Deseja importar assim mesmo?";
  if (wSemTela) {
    // No one to ask: the plan of inconsistency actions does not answer it, so the answer is "Não".
    nlohmann::json j;
    j["Arquivo"] = FArquivo;
    GetInconsistenciasKVT()->Add_Informativo(wPergunta + " Não (importação sem tela).", true, nullptr, ciNenhum, &j);
    return false;
  }
  return MessageDlgKVT(wPergunta, mtWarning, {mbYes, mbNo}, 0) == mrYes;
}

// First pass: gathers for each line its key, its place and its number. Texts of delimited lines
// aren't kept, so memory grows with the keys and not with the file; Percorre reads each line again
// by its place. A refused file leaves nothing behind.
void TImportacaoLancamentoPadraoMGR::LeArquivo() {
  FCdsFieldsLancamento.Limpa();
  FLidas.clear();
  // Fixed here for the whole run, because CarregaJson may set FIsNibo while lines are being read.
  FLinhasNaTabela = FIsNibo;
  FLinhasLidas = 0;
  // Needs the columns and positions that Execute has declared just before, and must come before
  // the first split.
  PreparaColunas();
  bool wPrimeira = true;
  // A line read: a partner's rows go to the line table; of a line of text only its key and place
  // are kept (the first line whole, for the company check). False when the check refused the file.
  auto wLinha = [&](const std::string& l, int n, long long prOrigem) {
    if (FLinhasNaTabela) {
      CarregaJson(l, n);
    } else {
      MontaLinhaTexto(l, n, FLinhaCorrente, !wPrimeira);
      FLidas.push_back({ChaveLinha(FLinhaCorrente), prOrigem, n});
    }
    ++FLinhasLidas;
    if (!wPrimeira) return true;
    wPrimeira = false;
    if (VerificaMesmaEmpresa()) return true;
    FArquivoRecusado = true;
    FCdsFieldsLancamento.Limpa();
    FLidas.clear();
    return false;
  };
  if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo dados, aguarde...");
  if (FUsaLista) {
    for (size_t i = 0; i < FLinhasLista.size(); ++i) {
      // The reading fills the first half of the bar: with 4 lines, the first gives 12 and the last
      // 50. Percorre goes on from 50.
      Progresso(static_cast<int>((i + 1) * 100 / (2 * FLinhasLista.size())));
      if (CancelamentoPedido()) {
        FCancelado = true;
        break;
      }
      // Blank lines are skipped but still counted, so the numbers match what the user sees in the
      // source and, for a list, the place of the line's id.
      if (Trim(FLinhasLista[i]).empty()) continue;
      if (!wLinha(FLinhasLista[i], static_cast<int>(i) + 1, static_cast<long long>(i))) return;
    }
    return;
  }
  // Binary mode makes the count of characters equal to bytes, which the offsets saved for seekg
  // rely on. The carriage return then stays in the text, and the splitter drops it outside quotes.
  std::ifstream f(FArquivo, std::ios::binary);
  if (!f) throw Exception("Arquivo não encontrado: " + FArquivo);
  // The reading is the first half of the progress, by the bytes read.
  f.seekg(0, std::ios::end);
  const long long wBytes = std::max<long long>(0, static_cast<long long>(f.tellg()));
  const double wTamanho = std::max<double>(1, static_cast<double>(wBytes));
  f.seekg(0, std::ios::beg);
  std::string l;
  int n = 0;
  long long wPosicao = 0;
  while (std::getline(f, l)) {
    ++n;
    const long long wOrigem = wPosicao;
    // The 1 stands for the line feed that getline removes. If the last line has none, the sum
    // passes the file size by one: for the 5 bytes "ab", line feed, "cd" it goes 3, then 6. The
    // test below leaves that step out of the progress.
    wPosicao += static_cast<long long>(l.size()) + 1;
    if (wPosicao <= wBytes) Progresso(static_cast<int>(static_cast<double>(wPosicao) * 50 / wTamanho));
    if (CancelamentoPedido()) {
      FCancelado = true;
      break;
    }
    if (Trim(l).empty()) continue;
    if (!wLinha(l, n, wOrigem)) return;
  }
}

// Makes a line found by the first pass the current one. A table row is merely pointed at, so rows
// must not be added while Percorre walks them; a line of text is split again and, where possible,
// converted column by column on demand.
void TImportacaoLancamentoPadraoMGR::CarregaLinha(const TLinhaLida& prLida, std::ifstream* prArquivo,
                                                  long long& prPosicao, std::string& prTexto) {
  if (FLinhasNaTabela) {
    FLinhaAtual = &FCdsFieldsLancamento.Linhas()[static_cast<size_t>(prLida.Origem)];
    return;
  }
  // Slot -2 in the first column stands for the whole table, as PreparaColunas sets it, and asks
  // for full conversion.
  const bool wAdia = FPosicaoColuna.empty() || FPosicaoColuna[0] != -2;
  auto wMonta = [&](const std::string& prLinha) {
    if (!wAdia) {
      FLinhaAdiada = false;
      MontaLinhaTexto(prLinha, prLida.Numero, FLinhaCorrente, false);
      return;
    }
    DivideLinha(prLinha, FColunasPorPosicao.size());
    FNumeroAdiado = prLida.Numero;
    // Marks each column as pending; without this, ValorColuna would go on returning the values of
    // the line before.
    std::fill(FConvertida.begin(), FConvertida.end(), 0);
    FLinhaAdiada = true;
  };
  if (FUsaLista) {
    wMonta(FLinhasLista[static_cast<size_t>(prLida.Origem)]);
  } else {
    // Lines in the order of the file are read on; any other is sought.
    if (prPosicao != prLida.Origem) {
      // Flags left by an earlier read are cleared first, since a stream in a failed state refuses
      // to seek.
      prArquivo->clear();
      prArquivo->seekg(prLida.Origem);
    }
    if (!std::getline(*prArquivo, prTexto))
      throw Exception("A linha " + std::to_string(prLida.Numero) + " do arquivo não pôde ser lida de novo: " + FArquivo);
    // The same arithmetic as in LeArquivo, so the next line of the file compares equal to its
    // saved offset and is read without a seek.
    prPosicao = prLida.Origem + static_cast<long long>(prTexto.size()) + 1;
    wMonta(prTexto);
  }
  FLinhaAtual = &FLinhaCorrente;
}

void TImportacaoLancamentoPadraoMGR::CriaDAONodos() {
  FListaParticipantes = std::make_unique<TStringList>();
  // The list owns its objects, so the participants added by SetCamposLancamentoDAO are freed with
  // it. It is sorted for the lookup made there before each insertion.
  FListaParticipantes->SetOwnsObjects(true);
  FListaParticipantes->SetSorted(true);
}

// Runs one import from start to end. What an earlier run remembered is cleared first, then the
// hooks prepare the writers and the layout, then come the reading and the writing.
void TImportacaoLancamentoPadraoMGR::Execute() {
  FCancelado = FArquivoRecusado = false;
  FDadosEmpresa.clear();
  FParceiroLido = false;
  wCNPJTerAcoes.clear();
  FLancamentosGerados = 0;
  FListaDAO.clear();
  // The run's many queries outside its transactions share one read-only transaction.
  const std::shared_ptr<void> wLeitura = TConexaoBanco::Atual().MantemLeitura();
  SetSqlAuxiliares();
  const bool wSemTela = FTipoImportacaoAutomatica == tiaPulvo || FTipoImportacaoAutomatica == tiaTrovo ||
                        FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
  // The participant list is needed by the linking step. In these three unattended kinds it is made
  // only on request or when there is no header writer; elsewhere the code simply finds it null.
  if (!wSemTela || FCriaNodos || !FImportacaoLancamento) CriaDAONodos();
  SetAggregates();
  SetListaDAOInconsistencias();
  SetListaDAODependentes();
  SetListaPosicaoCampos();
  DefineCdsFieldsLancamento();
  // The layout has to be complete by now, because the reading turns its names into indexes at
  // once.
  LeArquivo();
  if (!FArquivoRecusado) {
    SetDaoComplementares(FCdsFieldsLancamento);
    Percorre();
  }
  if (FTipoImportacaoAutomatica != tiaPulvo && FTipoImportacaoAutomatica != tiaNibo && !FSomenteLeitura)
    ChamaProcessoTreeView();
}

// ---- extraction and grouping

void TImportacaoLancamentoPadraoMGR::SetInconsistenciaRegistroInvalido() {
  const bool wDemais = UpperCase(ClassName()) == "TIMPORTACAOLANCAMENTODEMAISDOCUMENTOSMGR";
  const std::string wNumero = Trim(Texto(wDemais ? "BDNUMDOC" : "BDNUMDOCINI"));
  const TDateTime d = Data(FCampoDataComparacao);
  std::string w;
  if (!wNumero.empty() && wNumero != "0" && d.Value > 0)
    w = "Lançamento - Documento " + wNumero + ", Data emissão " + DataTextoLayout(d) + ": Fora do período informado no filtro.";
  else
    w = "Lançamento - Documento " + wNumero + ": Registro em formato inválido ou Data de emissão não informada.";
  GetInconsistenciasKVT()->Add_Atencao(w);
}

// Flags the entry under construction as inconsistent and records the reason with its key. Without
// a written header (FChaveLancamento at 0) it does nothing, and Percorre reports the error by
// itself.
void TImportacaoLancamentoPadraoMGR::MarcaLancamentoInconsistente(const std::string& prMotivo) {
  TDAOFactory* H = FLancamentoDAO;
  if (!H || FChaveLancamento <= 0) return;
  // A half-edited row is abandoned first, so that the search and the new edit start from the
  // stored state.
  if (H->GetState() == sdEditDAO || H->GetState() == sdInsertDAO) H->Cancel();
  if (!H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveLancamento)})) return;
  TField* f = H->FindField("BDINCONSISTENTE");
  if (!f) return;
  H->Edit();
  f->SetAsInteger(1);
  H->Post();
  TListaPK wPK = H->GetObjListaPK();
  GetInconsistenciasKVT()->Add_Erro(prMotivo, true, &wPK);
}

// Second pass: writes the entries. A change of key closes the entry being built and opens another,
// while an equal key adds an item. An error stops the walk, but the entries finished before it are
// still sent on.
void TImportacaoLancamentoPadraoMGR::Percorre() {
  if (FLinhasNaTabela) {
    const auto& wLinhas = FCdsFieldsLancamento.Linhas();
    FLidas.clear();
    FLidas.reserve(wLinhas.size());
    // The number is 0 because table rows already carry theirs in BDPOSARQUIVO.
    for (size_t r = 0; r < wLinhas.size(); ++r) FLidas.push_back({ChaveLinha(wLinhas[r]), static_cast<long long>(r), 0});
  }
  // Sorting brings lines of one key together even when they are scattered in the file. It is
  // stable, so items keep the order of the file within their entry.
  std::stable_sort(FLidas.begin(), FLidas.end(),
                   [](const TLinhaLida& a, const TLinhaLida& b) { return a.Chave < b.Chave; });
  std::ifstream wArquivo;
  if (!FLinhasNaTabela && !FUsaLista && !FLidas.empty()) {
    wArquivo.open(FArquivo, std::ios::binary);
    if (!wArquivo) throw Exception("Arquivo não encontrado: " + FArquivo);
  }
  long long wPosicaoArquivo = 0;
  std::string wTexto;
  const bool wImportaInvalido = FTipoImportacaoAutomatica == tiaPulvo || (FIsNibo && !FFiltraPeriodoParceiro);
  std::string wAnterior;
  bool wPrimeira = true;
  FChaveLancamento = 0;
  if (FStatus) FStatus->setPrimaryStatusLabel("Carregando lançamento, aguarde...");
  int wFeitas = 0;
  bool wJaGravado = false;
  try {
    for (const TLinhaLida& wLida : FLidas) {
      Progresso(50 + static_cast<int>(++wFeitas * 50LL / std::max<size_t>(1, FLidas.size())));
      if (CancelamentoPedido()) {
        FCancelado = true;
        break;
      }
      CarregaLinha(wLida, &wArquivo, wPosicaoArquivo, wTexto);
      const TDateTime wData = Data(FCampoDataComparacao);
      // A line without a date is outside any period. An initial date of 0 sets no lower limit, and
      // a final date of 0 no upper one.
      const bool wNoPeriodo = wData.Value > 0 && wData.Value >= FDataIni.Value &&
                              (FDataFim.Value <= 0 || wData.Value <= FDataFim.Value);
      // CarregaLancamento is consulted only for lines inside the period. In runs that take invalid
      // lines, its refusal doesn't hold a line back.
      if (!(wNoPeriodo && CarregaLancamento()) && !wImportaInvalido) {
        SetInconsistenciaRegistroInvalido();
        continue;
      }
      const std::string& wAtual = wLida.Chave;
      const bool wMesmoCabecalho = AgrupaLinhas() && !wPrimeira && !FColunasChave.empty() && wAtual == wAnterior;
      // Asked once, at the first line of a group; the answer then holds for the group's other
      // lines, which are skipped or written as a whole.
      if (!wMesmoCabecalho) wJaGravado = LancamentoJaGravado();
      if (wJaGravado) {
        wPrimeira = false;
        wAnterior = wAtual;
        continue;
      }
      if (!wMesmoCabecalho && FLancamentoDAO && !FLancamentoDAO->IsEmpty()) {
        // The previous entry has its last item by now, so its totals can be settled and it may
        // leave. Both steps must precede SetDadosLancamentoDAO, which replaces the current header.
        SetAliquotasICMS_ISS();
        DescarregaPacote(false);
      }
      if (wMesmoCabecalho)
        SetDadosItemLancamentoDAO();
      else
        SetDadosLancamentoDAO();
      wPrimeira = false;
      wAnterior = wAtual;
    }
    // The last entry has no following header to close it, so it is settled and sent here.
    SetAliquotasICMS_ISS();
    DescarregaPacote(true);
  } catch (const std::exception& e) {
    const std::string w = "Ocorreu um erro na importação, problema na linha: " + std::to_string(Inteiro("BDPOSARQUIVO")) +
                          "\n\n Mensagem original: " + e.what();
    // The entry being written stays out of the confirmation: never half-confirmed. It is still held
    // (entries leave for the session only between entries), and goes there marked.
    MarcaLancamentoInconsistente(w);
    if (FTipoImportacaoAutomatica == tiaNenhum) DlgErroOk(w);
    if (FChaveLancamento <= 0) GetInconsistenciasKVT()->Add_Erro(w);
    try {
      DescarregaPacote(true);
    } catch (const std::exception& e2) {
      GetInconsistenciasKVT()->Add_Erro(std::string("Ocorreu um erro na importação: ") + e2.what());
      FCancelado = true;
    }
  }
  // The row pointed at may go away after the run; with a null pointer, ValorColuna answers empty
  // instead.
  FLinhaAtual = nullptr;
  FLidas.clear();
  FLidas.shrink_to_fit();
}

// ---- writing hooks

void TImportacaoLancamentoPadraoMGR::SetDadosLancamentoDAO() {
  TImportacaoLancamentoPadrao& H = *FImportacaoLancamento;
  H.InicializaVariaveis();
  // The capture service's id of the line the entry starts with.
  const int wLinha = Inteiro("BDPOSARQUIVO") - 1;
  H.SetIDPulvo(!FIsNibo && wLinha >= 0 && wLinha < static_cast<int>(FChaves.size()) ? FChaves[wLinha] : 0);
  SetCamposLancamentoDAO();
  // Cleared before the writer runs: if SetRegistro throws, the handler in Percorre finds no key
  // and doesn't mark the entry before this one.
  FChaveLancamento = 0;
  H.SetRegistro(false, false);
  FChaveLancamento = H.GetChaveLancamento();
  // A header still open for editing is posted here, before the steps that depend on its key.
  if (FLancamentoDAO && (FLancamentoDAO->GetState() == sdEditDAO || FLancamentoDAO->GetState() == sdInsertDAO))
    FLancamentoDAO->Post();
  ++FLancamentosGerados;
  SetDadosCabecalhoNota();
  if (FLancamentoDAO && FLancamentoDAO->FindField("BDMODELO") != nullptr) {
    // The per-model registers only for a company with a SPED configuration.
    if (DadoEmpresa("BDCODCONFICMSSPED").AsInt64Def() > 0) SetDadosSpedCabecalhoNota();
  }
  SetDadosISS(FCodEmp, FChaveLancamento);
  SetDadosItemLancamentoDAO();
}

// Writes one item for the current line and is called for the first line of an entry as well as for
// each later one. The order matters: rates and cost centres take company, key and order from the
// item row, so they come after SetRegistro.
void TImportacaoLancamentoPadraoMGR::SetDadosItemLancamentoDAO() {
  TImportacaoItemLancamentoPadrao& I = *FImportacaoItemLancamento;
  I.InicializaVariaveis();
  SetCamposLancamentoItemDAO();
  SetDadosRetencaoDAO();
  SetDadosDeducaoServico();
  SetDadosDMED();
  I.SetIsNibo(FIsNibo);
  I.SetRegistro(false, false, false, false);
  SetDadosVarAliqDAO();
  SetDadosCentroDeCustos();
}

// Moves the header columns of the current line into the header writer. Derived layouts can
// override it, as SetDadosLancamentoDAO calls it between clearing the writer and storing.
void TImportacaoLancamentoPadraoMGR::SetCamposLancamentoDAO() {
  TImportacaoLancamentoPadrao& H = *FImportacaoLancamento;
  H.SetCodEmpLay(FCodEmp);
  const std::string wNumero = Texto("BDNUMDOCINI");
  H.SetNumDocIniLay(Variant(wNumero));
  // The last number: the file's, else (blank) the first number.
  const std::string wFim = Trim(Texto("BDNUMDOCFIM"));
  H.SetNumDocFimLay(Variant(wFim.empty() ? wNumero : wFim));
  H.SetDataEmissaoLay(Data("BDDATAEMISSAO"));
  H.SetEspecieLay(Texto("BDESPECIE"));
  // A blank series is handed on as "#", the same mark used for texts that a line doesn't give.
  H.SetSerieLay(Texto("BDSERIE").empty() ? std::string("#") : Texto("BDSERIE"));
  // The participant: its CNPJ or CPF, else its name (and nickname).
  const std::string wTer = Trim(Texto("BDCODTER"));
  const std::string wDoc = MascaraDocumentoLayout(wTer);
  if (FIsNibo) {
    // A partner's line: the participant by its CNPJ or CPF digits, else by its code; a customer
    // the run registered is found in the run's registry.
    const std::string wDigitos = SemPontuacao(wTer);
    TDAOFactory* wRegistro = FImportacaoTerceiro ? FImportacaoTerceiro->FDAOTerceiro : nullptr;
    // The run's own registry is searched first with the document as stored by
    // RegistraClienteParceiro, which may not have reached the database yet.
    if (wRegistro && wRegistro->Active() && !wRegistro->IsEmpty() && wRegistro->SearchKey("BDCGCTER", {Variant(wTer)})) {
      H.SetAltCodTerLay(1);
      H.SetCNPJTerLay(wTer);
    } else if (wDigitos.size() >= 11) {
      H.SetAltCodTerLay(0);
      H.SetCNPJTerLay(wDigitos);
    } else if (!wDigitos.empty()) {
      H.SetAltCodTerLay(1);
      H.SetCodTerLay(StrToIntDef(wDigitos, 0));
    }
  } else if (!wDoc.empty()) {
    H.SetAltCodTerLay(-1);
    H.SetCNPJTerLay(wDoc);
  } else if (!wTer.empty()) {
    H.SetAltCodTerLay(-1);
    H.SetNomeTerLay(wTer);
    H.SetApelidoTerLay(wTer);
  }
  // Each participant once, for the link of the rows to the registered participants.
  const std::string wChavePart = wDoc.empty() ? wTer : wDoc;
  // The masked document identifies the participant where there is one, the name otherwise, so one
  // participant written with and without punctuation is listed once.
  if (!FIsNibo && FListaParticipantes && !wChavePart.empty() && FListaParticipantes->IndexOf(wChavePart) < 0) {
    auto* p = new TLayoutKVTVinculoPart;
    (wDoc.empty() ? p->FApelidoTer : p->FCNPJTer) = wChavePart;
    FListaParticipantes->AddObject(wChavePart, p);
  }
  if (!Texto("BDESTTER").empty()) H.SetUFTerLay(Texto("BDESTTER"));
  const TDateTime d = Data("BDDATAEMISSAO");
  if (d.Value > 0) {
    int a, m, dd;
    // The reference month is year times 100 plus month: an issue date of 15/03/2024 gives 202403.
    DecodeDate(d, a, m, dd);
    H.SetRefLanLay(a * 100 + m);
  }
  // Payment: "V" cash (0), "P" on credit (1), anything else other (2).
  const std::string wCond = Trim(Texto("BDCONDPGTO"));
  H.SetCondPgtoLay(wCond == "V" ? 0 : wCond == "P" ? 1 : 2);
  H.SetVLRRETPISLay(Moeda("BDRETPIS"));
  H.SetVLRRETCOFINSLay(Moeda("BDRETCOFINS"));
  H.SetVLRRETCSOCIALLay(Moeda("BDRETCONSOC"));
}

void TImportacaoLancamentoPadraoMGR::SetCamposLancamentoItemDAO() {
  TImportacaoItemLancamentoPadrao& I = *FImportacaoItemLancamento;
  I.SetCodEmpLay(FCodEmp);
  I.SetChaveLay(FChaveLancamento);
  // The nature: the CFOP filled on the right with "0" to seven digits (5102 is 5102000).
  std::string wNat = SoDigitosLayout(Texto("BDCODNAT"));
  if (!wNat.empty()) {
    if (wNat.size() < 7) wNat.append(7 - wNat.size(), '0');
    I.SetCodNatLay(StrToIntDef(wNat, 0));
  }
  I.SetVlrContabLay(Moeda("BDVLRCONTAB"));
  if (!Trim(Texto("BDOBS")).empty()) I.SetNomeObsLay(Trim(Texto("BDOBS")));
  // PIS and COFINS of the item when the line gives them (a blank column leaves them unset).
  if (Moeda("BDPISLR") != Currency()) I.SetVlrPISLay(Moeda("BDPISLR"));
  if (Moeda("BDCOFINSLR") != Currency()) I.SetVlrCofinsLay(Moeda("BDCOFINSLR"));
}

// Keeps one retention row per entry: the first item appends it, and a later one finds it by
// company and key and edits it, so the values of the last line stand.
void TImportacaoLancamentoPadraoMGR::SetDadosRetencaoDAO() {
  if (!FRetencaoDAO || !GerarRetencaoDAO()) return;
  TDAOFactory& R = *FRetencaoDAO;
  if (R.SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveLancamento)}))
    R.Edit();
  else
    R.Append();
  SetCamposRetencaoDAO();
  R.Post();
}

void TImportacaoLancamentoPadraoMGR::SetCamposRetencaoDAO() {
  TDAOFactory& R = *FRetencaoDAO;
  R.FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  R.FieldByName("BDCHAVE").SetAsInteger(FChaveLancamento);
  auto wPoe = [&](const char* c, const char* prCampo) {
    // Fields that the table lacks are passed over, while the two key fields above are required.
    if (TField* f = R.FindField(c)) f->SetAsCurrency(Moeda(prCampo));
  };
  wPoe("BDVLRPIS", "BDRETPIS");
  wPoe("BDVLRCOFINS", "BDRETCOFINS");
  wPoe("BDVLRCSOCIAL", "BDRETCONSOC");
}

void TImportacaoLancamentoPadraoMGR::SetDadosVarAliqDAO() {
  // The numbering of the rate rows starts again for each item.
  FOrdemVarAliq = 0;
  SetCamposVarAliqDAO();
}

// Writes one rate row for each filled group among the nine of the line, tied to the item by
// company, key and order. Without an item row there is nothing to tie them to, and it returns.
void TImportacaoLancamentoPadraoMGR::SetCamposVarAliqDAO() {
  if (!FVarAliqICMSDAO || !FLancamentoItemDAO || FLancamentoItemDAO->IsEmpty()) return;
  TDAOFactory& I = *FLancamentoItemDAO;
  const int wEmp = I.FieldByName("BDCODEMP").AsInteger(), wChave = I.FieldByName("BDCHAVE").AsInteger(),
            wOrdem = I.FieldByName("BDORDEM").AsInteger();
  TVarAliqICMSMGR& V = *FVarAliqICMSDAO;
  for (const auto& c : FColunasAliquota) {
    // As Moeda reads a column: the number of the line as currency.
    auto wValor = [&](int k) { return Currency(ValorColuna(c[k]).AsFloatDef()); };
    enum { Base, Aliq, Isentas, Outras, RedBC, BaseRed, Vlr };
    // Most groups of a line are empty: four zeros add up to zero.
    const double wBase = ValorColuna(c[Base]).AsFloatDef(), wAliq = ValorColuna(c[Aliq]).AsFloatDef(),
                 wIsentas = ValorColuna(c[Isentas]).AsFloatDef(), wOutras = ValorColuna(c[Outras]).AsFloatDef();
    if (wBase == 0 && wAliq == 0 && wIsentas == 0 && wOutras == 0) continue;
    if (Currency(wBase) + Currency(wAliq) + Currency(wIsentas) + Currency(wOutras) <= Currency()) continue;
    V.Append();
    V.SetCODEMP(wEmp);
    V.SetCHAVE(wChave);
    V.SetORDEM(wOrdem);
    // Counts the rows written, not the groups: if only groups 1 and 3 are filled, they get orders
    // 1 and 2.
    V.SetORDEMICMS(++FOrdemVarAliq);
    V.SetBASEICMS(wValor(Base).ToDouble());
    V.SetREDBCICMS(wValor(RedBC).ToDouble());
    V.SetBASEREDICMS(wValor(BaseRed).ToDouble());
    V.SetALIQICMS(wValor(Aliq).ToDouble());
    V.SetVLRICMS(wValor(Vlr).ToDouble());
    V.SetISENTASICMS(wValor(Isentas).ToDouble());
    V.SetOUTRASICMS(wValor(Outras).ToDouble());
    V.Post();
  }
}

// Hands the writer each cost centre named on the line with its share, then copies the lines it
// produced into the rows stored with the item. It needs the item row, whose value is the amount to
// be shared out.
void TImportacaoLancamentoPadraoMGR::SetDadosCentroDeCustos() {
  if (!FImportacaoMovCCPadrao || !FLancamentoItemDAO || FLancamentoItemDAO->IsEmpty()) return;
  TDAOFactory& I = *FLancamentoItemDAO;
  TImportacaoMovCCPadrao& C = *FImportacaoMovCCPadrao;
  // The writer keeps a pair only under a plan and with an account: without a plan, or for a pair
  // without an account, there is nothing to hand it.
  const bool wComPlano = C.GetCodigoPlanoCentroCustos() > 0;
  const int wEmp = wComPlano ? I.FieldByName("BDCODEMP").AsInteger() : 0,
            wChave = wComPlano ? I.FieldByName("BDCHAVE").AsInteger() : 0,
            wOrdem = wComPlano ? I.FieldByName("BDORDEM").AsInteger() : 0;
  const Currency wVlrContabil = wComPlano ? I.FieldByName("BDVLRCONTAB").AsCurrency() : Currency();
  for (const auto& c : FColunasCentro) {
    if (!wComPlano) break;
    const Variant& wTexto = ValorColuna(c[0]);
    const std::string wNome = wTexto.IsNull() ? std::string() : Trim(wTexto.AsString());
    if (wNome.empty()) continue;
    C.InicializaVariaveis();
    C.CODEMPLay = wEmp;
    C.CHAVELay = wChave;
    C.ORDEMLay = wOrdem;
    C.NomeContaCC = wNome;
    C.PERCENTUALLay = RoundCurrency(Currency(ValorColuna(c[1]).AsFloatDef()), 2);
    C.VlrContabil = wVlrContabil;
    C.SetRegistro();
  }
  // The item's lines become its rows, stored with the item.
  TOKA_EMP_TMOVCCPADRAOMGR* L = C.GetOKA_EMP_TMOVCCMGR();
  // The writer gathers its results in this list, and they become rows only if there is a table to
  // receive them.
  if (!FCentroCustoDAO || !L) return;
  TDAOFactory& D = *FCentroCustoDAO;
  for (const TOKA_EMP_TMOVCCPADRAO& l : L->Linhas()) {
    D.Append();
    D.FieldByName("BDCODEMP").SetAsInteger(l.BDCODEMP);
    D.FieldByName("BDCHAVE").SetAsInteger(l.BDCHAVE);
    D.FieldByName("BDORDEM").SetAsInteger(l.BDORDEM);
    D.FieldByName("BDORDEMCC").SetAsInteger(l.BDORDEMCC);
    D.FieldByName("BDCODCENTRO").SetAsInteger(l.BDCODCENTRO);
    D.FieldByName("BDCODTPCC").SetAsInteger(l.BDCODTPCC);
    D.FieldByName("BDVALOR").SetAsCurrency(l.BDVALOR);
    D.FieldByName("BDPERCENTUAL").SetAsCurrency(l.BDPERCENTUAL);
    // A side not given stays empty (read back as the kind's side).
    if (const int wLado = LadoCCParaBanco(l.BDDEBCRED); wLado >= 0) D.FieldByName("BDDEBCRED").SetAsInteger(wLado);
    D.Post();
  }
  // Emptied so that the next item doesn't store these lines a second time.
  L->Linhas().clear();
}

// Passes the service deductions and the withheld INSS of the line to their writer, which decides
// through GravaRegistro whether a row is to be posted.
void TImportacaoLancamentoPadraoMGR::SetDadosDeducaoServico() {
  if (!FImportacaoDeducaoPadrao) return;
  TImportacaoDeducaoPadrao& D = *FImportacaoDeducaoPadrao;
  D.InicializaVariaveis();
  D.SetCodEmpLay(FCodEmp);
  D.SetChaveLay(FChaveLancamento);
  D.SetVlrMateriais(Moeda("BDMATERAIS"));
  D.SetVlrSubEmpreiteiras(Moeda("BDSUBEMPREIT"));
  D.SetRetINSS(Moeda("BDRETINSS"));
  // Columns the layout leaves blank stay unset.
  if (!Valor("BDINDICADOROBRA").IsNull()) D.SetINDICADOROBRALay(Inteiro("BDINDICADOROBRA"));
  if (!Trim(Texto("BDCNO")).empty()) D.SetCNOLay(Trim(Texto("BDCNO")));
  if (!Trim(Texto("BDORDEMTAB6_TPSER")).empty()) D.SetORDEMTAB6_TPSERLay(Trim(Texto("BDORDEMTAB6_TPSER")));
  if (!Valor("BDINCIDCPRB").IsNull()) D.SetINCIDCPRBLay(Inteiro("BDINCIDCPRB"));
  D.SetVlrBaseINSS(Moeda("BDVLRCONTAB"));
  if (FCdsFieldsLancamento.TemCampo("BDMODELO")) D.SetModelo(Texto("BDMODELO"));
  D.SetRegistro();
  if (D.GravaRegistro() && FDeducaoDAO &&
      (FDeducaoDAO->GetState() == sdEditDAO || FDeducaoDAO->GetState() == sdInsertDAO))
    FDeducaoDAO->Post();
}

// Writes the health-service record of an item, under three conditions: the company is a declarant,
// the plan type is blank or starts with "E" in either case, and the customer's document has 11
// characters.
void TImportacaoLancamentoPadraoMGR::SetDadosDMED() {
  if (!FImportacaoMovSerDMED || DeclaranteDMED() <= 0) return;
  const std::string wTipo = Trim(Texto("BDTIPLAN"));
  if (!wTipo.empty() && UpperCase(wTipo.substr(0, 1)) != "E") return;
  // A person (CPF: 11 digits, whether or not the file masks it); a company's CNPJ has 14 characters.
  if (TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(Texto("BDCODTER")).size() != 11) return;
  TImportacaoMovSerDMED& M = *FImportacaoMovSerDMED;
  M.InicializaVariaveis();
  M.SetCodEmpLay(FCodEmp);
  M.SetChaveLay(FChaveLancamento);
  M.SetNomeRespLay(Texto("BDRESPDMED"));
  M.SetCPFRespLay(MascaraDocumentoLayout(Texto("BDCFPRESPDEMD")));
  M.SetNomeRespDMEDLay(Texto("BDBENEFDMED"));
  M.SetCPEFRESPDMEDLay(MascaraDocumentoLayout(Texto("BDCPFBENEFDMED")));
  M.SetDataNascDMEDLay(Data("BDNASCBENEFDMED").Value);
  M.SetValorNotaLay(Moeda("BDVLRCONTAB"));
  M.SetRegistro(true);
}

void TImportacaoLancamentoPadraoMGR::SetDadosFinais() {}

// More than a question: it also links the participants and runs the final hook before it counts,
// so calling it has effects on the entries.
bool TImportacaoLancamentoPadraoMGR::ExisteRegistroParaImportar() {
  VincularParticipanteLancamento();
  SetDadosFinais();
  if (!FLancamentoDAO) return false;
  if (!FLancamentoDAO->GetHugeFileForTpIntegracao() || FLancamentoDAO->GetSessaoImp() <= 0)
    return !FLancamentoDAO->IsEmpty();
  // Staged: the rows are in the session table, not in memory.
  TTextoSQL q("select count(*) from ");
  q.Identificador(FLancamentoDAO->GetTableName()) << " where BDSESSAO = " << FLancamentoDAO->GetSessaoImp();
  // Rows not yet sent to the session table may still be in memory, so both places are checked.
  return TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def() > 0 || !FLancamentoDAO->IsEmpty();
}

// Does nothing when no participant list was made for the run, as happens in some unattended kinds.
void TImportacaoLancamentoPadraoMGR::VincularParticipanteLancamento() {
  if (FLancamentoDAO && FListaParticipantes)
    TVinculoParticipanteServidor::VincularParticipante(FLancamentoDAO, FListaParticipantes.get(), GetInconsistenciasKVT());
}

// Prepares what the screen needs after a run: participants linked, the entries listed unless the
// run is a partner's, and the object list filled.
void TImportacaoLancamentoPadraoMGR::ChamaProcessoTreeView() {
  VincularParticipanteLancamento();
  if (!FIsNibo && FLancamentoDAO) FListaDAO.push_back(FLancamentoDAO);
  // The places in this list are fixed: the first four are left null, the fifth is the list of
  // inconsistencies and the sixth this object.
  FListaObj.assign({nullptr, nullptr, nullptr, nullptr, GetInconsistenciasKVT(), this});
}

}  // namespace escrita
