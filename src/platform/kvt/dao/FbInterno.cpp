#include "platform/kvt/dao/FbInterno.h"

#include <cmath>
#include <cstring>

#include <cctype>

#include <ibase.h>

#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/rtl/DecimalText.h"
#include "platform/rtl/SysUtils.h"

using namespace Firebird;

namespace escrita::fb {

namespace {
constexpr int cDiasFbAte1899 = 15018;  // 30/12/1899 in days since 17/11/1858
constexpr double cFracoesDia = 86400.0 * 10000.0;
constexpr unsigned cCharSetUtf8 = 4;
}  // namespace

namespace FbInterno_ {
// The client library answers SIGINT by shutting every connection down at once, under whatever the
// program is doing. While the command's terminal output answers Ctrl-C itself (asking the open
// progress frame to cancel, so the run stops where nothing is half-written, or ending the program
// as the default action would), that shutdown is refused; otherwise it goes on as before, and
// shutdowns for any other reason are never refused.
int RecusaEncerramentoPorSinal(const int prMotivo, const int, void*) {
  return prMotivo == fb_shutrsn_signal && TSaidaStatusTerminal::AtendeInterrupcao() ? 1 : 0;
}

IMaster* IniciaMaster() {
  IMaster* wMaster = fb_get_master_interface();
  ISC_STATUS_ARRAY wStatus{};
  fb_shutdown_callback(wStatus, RecusaEncerramentoPorSinal, fb_shut_confirmation, nullptr);
  return wMaster;
}
}  // namespace FbInterno_

IMaster* Master() {
  static IMaster* wMaster = FbInterno_::IniciaMaster();
  return wMaster;
}

IUtil* Util() {
  static IUtil* wUtil = Master()->getUtilInterface();
  return wUtil;
}

TStatus::TStatus() : FStatus(Master()->getStatus()), FWrapper(FStatus) {}
TStatus::~TStatus() { FStatus->dispose(); }

std::string MensagemErro(const FbException& prErro) {
  char wBuffer[2048];
  Util()->formatStatus(wBuffer, sizeof(wBuffer), prErro.getStatus());
  return std::string(wBuffer);
}

bool TemCodigoErro(const FbException& prErro, intptr_t prCodigo) {
  const intptr_t* v = prErro.getStatus()->getErrors();
  while (v && *v != isc_arg_end) {
    intptr_t wTipo = v[0];
    if (wTipo == isc_arg_gds && v[1] == prCodigo) return true;
    v += (wTipo == isc_arg_cstring) ? 3 : 2;
  }
  return false;
}

namespace {

std::string MaiuscErro(std::string w) {
  for (char& c : w)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return w;
}

// The table a statement works on: the first name after INSERT INTO, UPDATE, DELETE FROM, MERGE INTO
// or FROM.
std::string TabelaDoComando(const std::string& prSQL) {
  std::string u = MaiuscErro(prSQL);
  for (const char* k : {"INSERT INTO ", "UPDATE OR INSERT INTO ", "MERGE INTO ", "DELETE FROM ", "UPDATE ", "FROM "}) {
    size_t p = u.find(k);
    if (p == std::string::npos) continue;
    p += std::strlen(k);
    while (p < u.size() && u[p] == ' ') ++p;
    size_t q = p;
    while (q < u.size() && (std::isalnum(static_cast<unsigned char>(u[q])) || u[q] == '_' || u[q] == '$')) ++q;
    if (q > p) return u.substr(p, q - p);
  }
  return std::string();
}

// Text between the first prInicio and the next prFim of prTexto (empty when absent).
std::string Trecho(const std::string& prTexto, const std::string& prInicio, const std::string& prFim) {
  size_t p = prTexto.find(prInicio);
  if (p == std::string::npos) return std::string();
  p += prInicio.size();
  size_t q = prTexto.find(prFim, p);
  return prTexto.substr(p, q == std::string::npos ? std::string::npos : q - p);
}

// Exceptions of the schema whose text is written for the user, one Portuguese line that is the whole
// message (the reason first): a refusal the database decides, such as a save into a period being
// re-accounted, or a declaration that refuses a stored value.
const char* const cExcecoesDoUsuario[] = {"E_RECONTAB_PERIODO_EM_USO", "E_DIMOB_VALOR"};

// The text of such an exception in the formatted status ("exception N", "-NAME", "-text", "-At
// ..."); empty when the error is not one of them.
std::string TextoExcecaoDoUsuario(const std::string& prTexto) {
  for (const char* wNome : cExcecoesDoUsuario) {
    const std::string wMarca = std::string("\n-") + wNome + "\n-";
    size_t p = prTexto.find(wMarca);
    if (p == std::string::npos) continue;
    p += wMarca.size();
    size_t q = prTexto.find('\n', p);
    std::string w = prTexto.substr(p, q == std::string::npos ? std::string::npos : q - p);
    while (!w.empty() && (w.back() == '\r' || w.back() == ' ')) w.pop_back();
    return w;
  }
  return std::string();
}

}  // namespace

static bool EhConsultaTexto(const std::string& prSQL) {
  size_t i = prSQL.find_first_not_of(" \t\r\n(");
  if (i == std::string::npos) return false;
  std::string w = MaiuscErro(prSQL.substr(i, 7));
  return w.rfind("SELECT", 0) == 0 || w.rfind("WITH", 0) == 0;
}

std::string MensagemErroBanco(const FbException& prErro, const std::string& prSQL, const std::string& prTabela) {
  std::string wTexto = MensagemErro(prErro);
  if (std::string wUsuario = TextoExcecaoDoUsuario(wTexto); !wUsuario.empty()) return wUsuario;
  std::string wLinha;
  for (char c : wTexto) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (!wLinha.empty() && wLinha.back() != ' ') wLinha += " ";
      continue;
    }
    wLinha += c;
  }
  while (!wLinha.empty() && wLinha.back() == ' ') wLinha.pop_back();
  std::string wTabela = prTabela;
  if (wTabela.empty()) wTabela = Trecho(wTexto, "on table \"", "\"");
  if (wTabela.empty() && !prSQL.empty()) wTabela = TabelaDoComando(prSQL);
  if (!wTabela.empty()) wTabela = NomeLogico(wTabela);
  const std::string wNaTabela = wTabela.empty() ? std::string() : " na tabela " + wTabela;
  if (TemCodigoErro(prErro, isc_unique_key_violation) || TemCodigoErro(prErro, isc_no_dup)) {
    std::string wChave = Trecho(wTexto, "Problematic key value is (", ")");
    std::string wSemAspas;
    for (char c : wChave)
      if (c != '"') wSemAspas += c;
    return "Registro duplicado" + wNaTabela + (wSemAspas.empty() ? std::string() : ": já existe a chave " + wSemAspas) +
           ". Banco de dados: " + wLinha;
  }
  if (TemCodigoErro(prErro, isc_lock_conflict) || TemCodigoErro(prErro, isc_lock_timeout) ||
      TemCodigoErro(prErro, isc_update_conflict) || TemCodigoErro(prErro, isc_deadlock))
    return "Registro em uso por outro usuário" + wNaTabela +
           ": o tempo de espera pela liberação terminou e nada foi gravado. Banco de dados: " + wLinha;
  if (TemCodigoErro(prErro, isc_transliteration_failed))
    return "Texto com caractere que o banco de dados não aceita" + wNaTabela + ". Banco de dados: " + wLinha;
  return "Erro do banco de dados" + wNaTabela + ". Banco de dados: " + wLinha;
}

void RelancaErro(const FbException& prErro, const std::string& prSQL, const std::string& prTabela) {
  std::string wMensagem = MensagemErroBanco(prErro, prSQL, prTabela);
  RelancaSeFalhaGravacao(prErro, wMensagem);
  throw EDatabaseError(wMensagem);
}

void ExecutaConsulta(IAttachment* prAtt, ITransaction* prTra, const std::string& prSQL,
                     const std::function<void(const std::vector<TColuna>&)>& prAoDescrever,
                     const std::function<void(const std::vector<TColuna>&, const unsigned char*)>& prPorLinha) {
  TStatus wSt;
  IStatement* wStmt = nullptr;
  IMessageMetadata* wMeta = nullptr;
  IResultSet* wRs = nullptr;
  bool wCursor = false;
  try {
    wStmt = prAtt->prepare(wSt.Get(), prTra, 0, prSQL.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    wMeta = wStmt->getOutputMetadata(wSt.Get());
    const auto wCols = DescreveMensagem(wMeta);
    if (prAoDescrever) prAoDescrever(wCols);
    if (wCols.empty()) {
      wStmt->execute(wSt.Get(), prTra, nullptr, nullptr, nullptr, nullptr);
    } else {
      std::vector<unsigned char> wBuf(wMeta->getMessageLength(wSt.Get()));
      wCursor = true;
      wRs = wStmt->openCursor(wSt.Get(), prTra, nullptr, nullptr, wMeta, 0);
      while (wRs->fetchNext(wSt.Get(), wBuf.data()) == IStatus::RESULT_OK) prPorLinha(wCols, wBuf.data());
      wRs->close(wSt.Get());
      wRs = nullptr;
    }
    wMeta->release();
    wMeta = nullptr;
    wStmt->free(wSt.Get());
    wStmt = nullptr;
  } catch (const FbException& e) {
    if (wRs) wRs->release();
    if (wMeta) wMeta->release();
    if (wStmt) wStmt->release();
    // A query comparing with text the database's code page cannot hold finds nothing.
    if ((wCursor || EhConsultaTexto(prSQL)) && TemCodigoErro(e, isc_transliteration_failed)) return;
    RelancaErro(e, prSQL);
  } catch (...) {
    if (wRs) wRs->release();
    if (wMeta) wMeta->release();
    if (wStmt) wStmt->release();
    throw;
  }
}

std::vector<TColuna> DescreveMensagem(IMessageMetadata* prMeta) {
  std::vector<TColuna> wColunas;
  if (!prMeta) return wColunas;
  TStatus wSt;
  unsigned wQtd = prMeta->getCount(&wSt);
  wColunas.reserve(wQtd);
  for (unsigned i = 0; i < wQtd; ++i) {
    TColuna c;
    const char* wAlias = prMeta->getAlias(&wSt, i);
    const char* wCampo = prMeta->getField(&wSt, i);
    c.Nome = (wAlias && *wAlias) ? wAlias : (wCampo ? wCampo : "");
    const char* wRel = prMeta->getRelation(&wSt, i);
    c.Relacao = wRel ? wRel : "";
    c.DaRelacao = !c.Relacao.empty() && wCampo && *wCampo && c.Nome == wCampo;
    c.Tipo = prMeta->getType(&wSt, i) & ~1u;
    c.SubTipo = prMeta->getSubType(&wSt, i);
    c.Escala = prMeta->getScale(&wSt, i);
    c.Bytes = prMeta->getLength(&wSt, i);
    c.CharSet = prMeta->getCharSet(&wSt, i);
    c.Nula = prMeta->isNullable(&wSt, i);
    c.Offset = prMeta->getOffset(&wSt, i);
    c.NullOffset = prMeta->getNullOffset(&wSt, i);
    if (c.Tipo == SQL_TEXT || c.Tipo == SQL_VARYING)
      c.Caracteres = (c.CharSet == cCharSetUtf8) ? static_cast<int>(c.Bytes / 4) : static_cast<int>(c.Bytes);
    wColunas.push_back(std::move(c));
  }
  return wColunas;
}

double DataFbParaDias(int prDataFb) { return static_cast<double>(prDataFb - cDiasFbAte1899); }

int DiasParaDataFb(double prDias) { return static_cast<int>(std::floor(prDias)) + cDiasFbAte1899; }

namespace FbInterno_ {
// Integers up to this size (2^53) are exact in a double.
constexpr int64_t cInteiroExatoEmDouble = int64_t(1) << 53;
// A double below this size always makes a Currency (whose limit is about 9.22e14).
constexpr double cMaiorMoedaDeDouble = 9.0e14;

// A value beyond what its parameter takes (prValor, as given): the column when the statement names
// it (a compared one is not named), and the value.
[[noreturn]] void RecusaForaDoLimite(const TColuna& c, const std::string& prValor) {
  const std::string wOnde = c.Nome.empty() ? std::string("de um parâmetro do comando") : "da coluna " + c.Nome;
  throw EDatabaseError("Valor fora do limite " + wOnde + ": " + prValor + ".");
}

// The same, of a value already in the parameter's units (prEscalado), given in the column's decimals.
[[noreturn]] void RecusaForaDoLimite(const TColuna& c, int64_t prEscalado) {
  std::string wValor = std::to_string(prEscalado);
  if (c.Escala < 0) {
    const size_t wCasas = static_cast<size_t>(-c.Escala);
    const bool wNegativo = prEscalado < 0;
    std::string wDigitos = wNegativo ? wValor.substr(1) : wValor;
    if (wDigitos.size() <= wCasas) wDigitos.insert(0, wCasas + 1 - wDigitos.size(), '0');
    wDigitos.insert(wDigitos.size() - wCasas, ",");
    wValor = (wNegativo ? "-" : "") + wDigitos;
  }
  RecusaForaDoLimite(c, wValor);
}

// prValor * 10^prCasas; false when it leaves the int64 range.
bool MultiplicaPot10(int64_t prValor, int prCasas, int64_t& prResultado) {
  prResultado = prValor;
  for (int i = 0; i < prCasas; ++i)
    if (__builtin_mul_overflow(prResultado, int64_t(10), &prResultado)) return false;
  return true;
}
}  // namespace FbInterno_

namespace {

std::string LeBlob(ISC_QUAD prId, IAttachment* prAtt, ITransaction* prTra) {
  TStatus wSt;
  IBlob* wBlob = prAtt->openBlob(&wSt, prTra, &prId, 0, nullptr);
  std::string wTexto;
  char wBuffer[16384];
  unsigned wLidos = 0;
  try {
    for (;;) {
      int wRes = wBlob->getSegment(&wSt, sizeof(wBuffer), wBuffer, &wLidos);
      if (wRes == IStatus::RESULT_OK || wRes == IStatus::RESULT_SEGMENT)
        wTexto.append(wBuffer, wLidos);
      else
        break;
    }
    wBlob->close(&wSt);
  } catch (...) {
    wBlob->release();
    throw;
  }
  return wTexto;
}

ISC_QUAD GravaBlob(const std::string& prTexto, IAttachment* prAtt, ITransaction* prTra) {
  TStatus wSt;
  ISC_QUAD wId;
  IBlob* wBlob = prAtt->createBlob(&wSt, prTra, &wId, 0, nullptr);
  try {
    size_t wPos = 0;
    while (wPos < prTexto.size()) {
      unsigned wTam = static_cast<unsigned>(std::min<size_t>(32000, prTexto.size() - wPos));
      wBlob->putSegment(&wSt, wTam, prTexto.data() + wPos);
      wPos += wTam;
    }
    wBlob->close(&wSt);
  } catch (...) {
    wBlob->release();
    throw;
  }
  return wId;
}

int64_t Pow10(int n) {
  int64_t w = 1;
  while (n-- > 0) w *= 10;
  return w;
}

// A scaled integer of the database -> Variant (Currency when the scale fits four places and the
// value fits a Currency; else the double nearest to it, also where the integer itself has more
// digits than a double holds).
Variant Escalado(int64_t prValor, int prEscala) {
  if (prEscala == 0) return Variant(static_cast<long long>(prValor));
  int wCasas = -prEscala;
  if (wCasas <= 4) {
    int64_t wRaw;
    if (!__builtin_mul_overflow(prValor, Pow10(4 - wCasas), &wRaw)) return Variant(Currency::FromRaw(wRaw));
  } else if (prValor < FbInterno_::cInteiroExatoEmDouble && prValor > -FbInterno_::cInteiroExatoEmDouble) {
    return Variant(static_cast<double>(prValor) / static_cast<double>(Pow10(wCasas)));
  }
  TDecimalText wDecimal;
  wDecimal.FNegative = prValor < 0;
  const uint64_t wModulo = wDecimal.FNegative ? 0 - static_cast<uint64_t>(prValor) : static_cast<uint64_t>(prValor);
  wDecimal.FDigits = std::to_string(wModulo);
  wDecimal.FExponent = -wCasas;
  return Variant(DecimalToDouble(wDecimal));
}

// Rounds half to even when dividing by a power of ten.
int64_t DivideArredondando(int64_t prValor, int64_t prDivisor) {
  int64_t q = prValor / prDivisor, r = prValor % prDivisor;
  int64_t wDobro = 2 * (r < 0 ? -r : r);
  if (wDobro > prDivisor || (wDobro == prDivisor && (q % 2 != 0))) q += (prValor < 0 ? -1 : 1);
  return q;
}

// prValor in the column's units (10^-scale), refused when the column's integer cannot hold it.
// An integer, a Currency (four places, rounded half to even to fewer) and a decimal text with no
// more places than the column's are scaled exactly; a double as a number of the column's units
// rounded half away from zero while that product is exact, beyond it from the shortest decimal
// that reads back as the double; anything else (a text of more places, a date) as its Currency
// (up to four places) or its double.
int64_t ParaEscalado(const TColuna& c, const Variant& prValor) {
  const int wCasas = -c.Escala;
  int64_t w;
  if (const int64_t* p = prValor.InteiroPtr()) {
    if (!FbInterno_::MultiplicaPot10(*p, wCasas, w)) FbInterno_::RecusaForaDoLimite(c, std::to_string(*p));
    return w;
  }
  switch (prValor.VarType()) {
    case TVarType::Currency: {
      const Currency wMoeda = prValor.AsCurrency();
      if (wCasas <= 4) return DivideArredondando(wMoeda.Raw(), Pow10(4 - wCasas));
      if (!FbInterno_::MultiplicaPot10(wMoeda.Raw(), wCasas - 4, w)) FbInterno_::RecusaForaDoLimite(c, wMoeda.ToString(','));
      return w;
    }
    case TVarType::String: {
      TDecimalText wDecimal;
      if (ParseDecimalText(*prValor.TextPtr(), wDecimal) && wDecimal.FExponent + wCasas >= 0) {
        if (!DecimalToScaled(wDecimal, wCasas, w)) FbInterno_::RecusaForaDoLimite(c, *prValor.TextPtr());
        return w;
      }
      break;
    }
    case TVarType::Float: {
      if (wCasas == 0) break;
      const double d = prValor.AsFloat();
      if (!std::isfinite(d)) FbInterno_::RecusaForaDoLimite(c, prValor.AsString());
      if (wCasas > 4) {
        const double wProduto = d * static_cast<double>(Pow10(wCasas));
        if (std::fabs(wProduto) < static_cast<double>(FbInterno_::cInteiroExatoEmDouble))
          return static_cast<int64_t>(std::llround(wProduto));
      } else if (std::fabs(d) < FbInterno_::cMaiorMoedaDeDouble) {
        break;
      }
      if (!DecimalToScaled(DecimalOfDouble(d), wCasas, w)) FbInterno_::RecusaForaDoLimite(c, prValor.AsString());
      return w;
    }
    default:
      break;
  }
  if (wCasas == 0) return prValor.AsInt64();
  if (wCasas <= 4) return DivideArredondando(prValor.AsCurrency().Raw(), Pow10(4 - wCasas));
  return static_cast<int64_t>(std::llround(prValor.AsFloat() * static_cast<double>(Pow10(wCasas))));
}

}  // namespace

Variant LeValor(const TColuna& c, const unsigned char* prBuffer, IAttachment* prAtt, ITransaction* prTra) {
  if (c.Nula && *reinterpret_cast<const short*>(prBuffer + c.NullOffset) != 0) return Variant();
  const unsigned char* p = prBuffer + c.Offset;
  switch (c.Tipo) {
    case SQL_VARYING: {
      unsigned short wTam = *reinterpret_cast<const unsigned short*>(p);
      return Variant(std::string(reinterpret_cast<const char*>(p + 2), wTam));
    }
    case SQL_TEXT: {
      std::string w(reinterpret_cast<const char*>(p), c.Bytes);
      size_t wFim = w.find_last_not_of(' ');
      w.erase(wFim == std::string::npos ? 0 : wFim + 1);
      return Variant(std::move(w));
    }
    case SQL_SHORT: {
      int16_t v;
      std::memcpy(&v, p, sizeof v);
      return Escalado(v, c.Escala);
    }
    case SQL_LONG: {
      int32_t v;
      std::memcpy(&v, p, sizeof v);
      return Escalado(v, c.Escala);
    }
    case SQL_INT64: {
      int64_t v;
      std::memcpy(&v, p, sizeof v);
      return Escalado(v, c.Escala);
    }
    case SQL_FLOAT: {
      float v;
      std::memcpy(&v, p, sizeof v);
      return Variant(static_cast<double>(v));
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
      double v;
      std::memcpy(&v, p, sizeof v);
      return Variant(v);
    }
    case SQL_TYPE_DATE: {
      ISC_DATE v;
      std::memcpy(&v, p, sizeof v);
      return Variant(TDateTime(DataFbParaDias(v)));
    }
    case SQL_TYPE_TIME: {
      ISC_TIME v;
      std::memcpy(&v, p, sizeof v);
      return Variant(TDateTime(static_cast<double>(v) / cFracoesDia));
    }
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP v;
      std::memcpy(&v, p, sizeof v);
      // Before 30/12/1899 the day number is negative and the time of day counts away from zero.
      const double wDias = DataFbParaDias(v.timestamp_date);
      const double wFracao = static_cast<double>(v.timestamp_time) / cFracoesDia;
      return Variant(TDateTime(wDias < 0 ? wDias - wFracao : wDias + wFracao));
    }
    case SQL_BOOLEAN:
      return Variant(*p != 0);
    case SQL_BLOB: {
      ISC_QUAD wId;
      std::memcpy(&wId, p, sizeof wId);
      return Variant(LeBlob(wId, prAtt, prTra));
    }
    default:
      throw EDatabaseError("Tipo de coluna não suportado (" + std::to_string(c.Tipo) + "): " + c.Nome);
  }
}

void EscreveValor(const TColuna& c, const Variant& prValor, unsigned char* prBuffer, IAttachment* prAtt,
                  ITransaction* prTra) {
  short* wNulo = reinterpret_cast<short*>(prBuffer + c.NullOffset);
  if (prValor.IsNull()) {
    *wNulo = -1;
    return;
  }
  *wNulo = 0;
  unsigned char* p = prBuffer + c.Offset;
  switch (c.Tipo) {
    case SQL_VARYING: {
      // Text is written from the value itself; other values through their text form.
      std::string wConvertido;
      const std::string* wTexto = prValor.TextPtr();
      if (!wTexto) wTexto = &(wConvertido = prValor.AsString());
      const std::string& w = *wTexto;
      if (w.size() > c.Bytes) throw EDatabaseError("Texto longo demais para a coluna " + c.Nome);
      unsigned short wTam = static_cast<unsigned short>(w.size());
      std::memcpy(p, &wTam, sizeof wTam);
      std::memcpy(p + 2, w.data(), w.size());
      break;
    }
    case SQL_TEXT: {
      std::string wConvertido;
      const std::string* wTexto = prValor.TextPtr();
      if (!wTexto) wTexto = &(wConvertido = prValor.AsString());
      const std::string& w = *wTexto;
      if (w.size() > c.Bytes) throw EDatabaseError("Texto longo demais para a coluna " + c.Nome);
      std::memset(p, ' ', c.Bytes);
      std::memcpy(p, w.data(), w.size());
      break;
    }
    case SQL_SHORT: {
      // A number the column cannot hold is refused, never cut to its bytes (another number).
      int64_t w = ParaEscalado(c, prValor);
      if (w > INT16_MAX || w < INT16_MIN) FbInterno_::RecusaForaDoLimite(c, w);
      int16_t v = static_cast<int16_t>(w);
      std::memcpy(p, &v, sizeof v);
      break;
    }
    case SQL_LONG: {
      int64_t w = ParaEscalado(c, prValor);
      if (w > INT32_MAX || w < INT32_MIN) FbInterno_::RecusaForaDoLimite(c, w);
      int32_t v = static_cast<int32_t>(w);
      std::memcpy(p, &v, sizeof v);
      break;
    }
    case SQL_INT64: {
      int64_t v = ParaEscalado(c, prValor);
      std::memcpy(p, &v, sizeof v);
      break;
    }
    case SQL_FLOAT: {
      float v = static_cast<float>(prValor.AsFloat());
      std::memcpy(p, &v, sizeof v);
      break;
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
      double v = prValor.AsFloat();
      std::memcpy(p, &v, sizeof v);
      break;
    }
    case SQL_TYPE_DATE: {
      ISC_DATE v = DiasParaDataFb(prValor.AsDateTime().Value);
      std::memcpy(p, &v, sizeof v);
      break;
    }
    case SQL_TYPE_TIME: {
      double d = prValor.AsDateTime().Value;
      double wFrac = std::fabs(d - std::trunc(d));
      ISC_TIME v = static_cast<ISC_TIME>(std::llround(wFrac * cFracoesDia)) % static_cast<ISC_TIME>(cFracoesDia);
      std::memcpy(p, &v, sizeof v);
      break;
    }
    case SQL_TIMESTAMP: {
      // The integral part is the day (also before 30/12/1899, where it is negative); the fraction,
      // taken without its sign, is the time of day.
      double d = prValor.AsDateTime().Value;
      double wDia = std::trunc(d);
      int64_t wFrac = std::llround(std::fabs(d - wDia) * cFracoesDia);
      if (wFrac >= static_cast<int64_t>(cFracoesDia)) {
        wFrac -= static_cast<int64_t>(cFracoesDia);
        wDia += d < 0 ? -1 : 1;
      }
      ISC_TIMESTAMP v;
      v.timestamp_date = DiasParaDataFb(wDia);
      v.timestamp_time = static_cast<ISC_TIME>(wFrac);
      std::memcpy(p, &v, sizeof v);
      break;
    }
    case SQL_BOOLEAN:
      *p = prValor.AsBoolean() ? 1 : 0;
      break;
    case SQL_BLOB: {
      const std::string* wTexto = prValor.TextPtr();
      ISC_QUAD wId = wTexto ? GravaBlob(*wTexto, prAtt, prTra) : GravaBlob(prValor.AsString(), prAtt, prTra);
      std::memcpy(p, &wId, sizeof wId);
      break;
    }
    default:
      throw EDatabaseError("Tipo de coluna não suportado (" + std::to_string(c.Tipo) + "): " + c.Nome);
  }
}

}  // namespace escrita::fb
