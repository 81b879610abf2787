/*
 * Answers key reservations, participant lookups and participant checks over a database connection,
 * with JSON texts as requests and answers. Key methods end in the free ReservaChaves, which
 * returns the highest key of a block, so code needing the first key subtracts the count and adds
 * one. Proxies hold a connection they do not own, by default the one shared through
 * dmKVTConnection. Static readers and writers pair with the query methods: one builds the linking
 * request or parses the answer that another method produced, so member names must change on both
 * sides together. The accounting part reserves keys at once but only returns the statements that
 * record them, leaving their execution to the caller.
 */
#include "platform/enlace/servidor/MetodosClient.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace escrita {

namespace {

// The pairs of a JSON object in their order, repeated names kept (a plain parse keeps only one).
class TLeitorPares : public nlohmann::json_sax<nlohmann::json> {
public:
  std::vector<std::pair<std::string, std::string>> Pares;

  bool null() override { return Valor(""); }
  bool boolean(bool v) override { return Valor(v ? "true" : "false"); }
  bool number_integer(number_integer_t v) override { return Valor(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Valor(std::to_string(v)); }
  // Takes the number's source text, not the converted double, so 1.50 stays "1.50".
  bool number_float(number_float_t, const string_t& s) override { return Valor(s); }
  bool string(string_t& v) override { return Valor(v); }
  bool binary(binary_t&) override { return Valor(""); }
  bool start_object(std::size_t) override {
    ++FNivel;
    return true;
  }
  bool end_object() override {
    --FNivel;
    return true;
  }
  bool start_array(std::size_t) override {
    ++FNivel;
    return true;
  }
  bool end_array() override {
    --FNivel;
    return true;
  }
  bool key(string_t& v) override {
    // Names inside nested objects are ignored, so FChave keeps holding a name of the outer level.
    if (FNivel == 1) FChave = v;
    return true;
  }
  // Throwing here means a malformed request never comes back as a false result, which is why the
  // caller of sax_parse does not test one.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    throw EDatabaseError(std::string("Requisição JSON inválida: ") + e.what());
  }

private:
  // Depth of open objects and arrays; 1 means directly inside the outermost one.
  int FNivel = 0;
  std::string FChave;
  // Records scalars of the outer level only. For {"A":{"B":1},"C":2} the value 1 arrives at level
  // 2 and is dropped, so Pares holds just ("C","2"). Returning true keeps the parser going.
  bool Valor(const std::string& v) {
    if (FNivel == 1) Pares.emplace_back(FChave, v);
    return true;
  }
};

nlohmann::json LeJSON(const std::string& prTexto) {
  try {
    return nlohmann::json::parse(prTexto);
  } catch (const nlohmann::json::exception& e) {
    throw EDatabaseError(std::string("Requisição JSON inválida: ") + e.what());
  }
}

}  // namespace

// ---- connection ------------------------------------------------------------------------------

TConexaoBanco* TdmKVTConnection::GetConexao() { return &TConexaoBanco::Atual(); }

// Finds the key's entry by table, key column and owner column, then reserves under the entry's own
// name. With no columns the owner is empty, so only an entry without a company column matches, and
// the block is reserved for company 0.
int TdmKVTConnection::GetChaveDoServidor(const std::string& prTabela, const std::vector<std::string>& prCampos,
                                         const std::vector<int>& prValores, const std::string& prCampoGerar,
                                         int prQtd) {
  // Keys are numbered inside the first column (the company): further parent columns (an
  // operation inside the company) need no numbering of their own, the keys being unique in the first.
  const std::string wCampoDono = prCampos.empty() ? std::string() : prCampos.front();
  // Equal sizes also guarantee that a given owner column has a value to number under; otherwise a
  // missing value would fall back to company 0.
  if (prCampos.size() != prValores.size())
    throw EDatabaseError("Chaves de " + prTabela + " pedidas com colunas de chave inválidas.");
  for (const auto& c : ChavesTabelas())
    if (SameText(c.Tabela, prTabela) && SameText(c.CampoChave, prCampoGerar) && SameText(c.CampoEmpresa, wCampoDono))
      return static_cast<int>(
          escrita::ReservaChaves(*GetConexao(), c.Nome, prValores.empty() ? 0 : prValores.front(), prQtd));
  throw EDatabaseError("O servidor não gera chaves de " + prCampoGerar + " em " + prTabela + ".");
}

int PrimeiraChaveReservada(const char* prNome, int prEmpresa, int prQtd) {
  // Returns before any reservation, so an empty block consumes no number.
  if (prQtd <= 0) return 0;
  // With 5 keys and a highest key of 120, the first is 120 - 5 + 1 = 116.
  return static_cast<int>(escrita::ReservaChaves(*dmKVTConnection()->GetConexao(), prNome, prEmpresa, prQtd)) - prQtd + 1;
}

TdmKVTConnection* dmKVTConnection() {
  // Built on the first call and kept until the process ends; callers receive a pointer they must
  // not delete.
  static TdmKVTConnection wModulo;
  return &wModulo;
}

// The pointer is stored without ownership, so the connection must outlive the proxy.
TMetodosClientPadrao::TMetodosClientPadrao(TConexaoBanco* prConexao)
    : FConexao(prConexao ? prConexao : dmKVTConnection()->GetConexao()) {}

int TMetodosClientPadrao::ReservaChaves(const char* prNome, int prEmpresa, int prQtd) {
  // The namespace qualifier is required: inside the class the plain name finds this method and
  // hides the free function.
  return static_cast<int>(escrita::ReservaChaves(Conexao(), prNome, prEmpresa, prQtd));
}

// ---- TYKMetodosClient ------------------------------------------------------------------------

int TYKMetodosClient::GetChave(const std::string& prTabela, int prEmpresa, int /*prChave*/, int prQtd) {
  return ReservaChaves(prTabela.c_str(), prEmpresa, prQtd);
}

// Runs one query per usable pair and merges the rows into one object keyed by participant code.
// Text that is not JSON raises from the reader before any query runs.
std::string TYKMetodosClient::GetObjetoVincPart(const std::string& prRequisicao) {
  TLeitorPares wLeitor;
  nlohmann::json::sax_parse(prRequisicao, &wLeitor);
  nlohmann::ordered_json wResposta = nlohmann::ordered_json::object();
  for (const auto& [wNome, wValor] : wLeitor.Pares) {
    std::string wOnde;
    if (SameText(wNome, "CNPJ")) {
      const std::string wDocumento = TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(wValor);
      // An empty document would equal every stored one that is empty once stripped, so the pair is
      // skipped.
      if (wDocumento.empty()) continue;
      // Registered CNPJs may carry punctuation: compare without it.
      wOnde = "REPLACE(REPLACE(REPLACE(BDCGCTER, '.', ''), '/', ''), '-', '') = " + QuotedStr(wDocumento);
    } else if (SameText(wNome, "ApelidoTer")) {
      if (wValor.empty()) continue;
      wOnde = "BDAPELIDOTER = " + QuotedStr(wValor);
    } else {
      // Pairs with other names are ignored instead of rejected.
      continue;
    }
    auto wLinhas = Conexao().ConsultaSQL("SELECT BDCODTER, BDNOMETER, BDCGCTER, BDAPELIDOTER, BDCODCID FROM TTERCEIRO WHERE " +
                                         wOnde + " ORDER BY BDCODTER");
    for (const auto& l : wLinhas) {
      std::string wCodigo = l[0].AsStringDef();
      nlohmann::ordered_json o;
      o["CODTER"] = wCodigo;
      o["NOMETER"] = l[1].AsStringDef();
      o["CGCTER"] = l[2].AsStringDef();
      o["APELIDOTER"] = l[3].AsStringDef();
      // A null or zero city leaves the member out, which LeRespostaVincPart reports as TemCodCid
      // false.
      if (!l[4].IsNull() && l[4].AsInt64() != 0) o["CODCID"] = l[4].AsStringDef();
      // A participant found by two pairs appears once, at its first position. If a CNPJ finds 7
      // and 12 and a nickname then finds 7, the answer holds 7, 12.
      wResposta[wCodigo] = o;
    }
  }
  // dump raises on text that is not valid UTF-8, so the names read from the database must be in
  // that encoding.
  return wResposta.dump();
}

// Of all the arguments, only the session and the reference reach the procedure.
void TYKMetodosClient::SetInconsistenciasImpLancSai(int prSessao, int, int, int, int prReferencia, bool, bool, int,
                                                    bool) {
  if (prSessao <= 0) return;
  // The accounts of the session's exits and their pre-accounting, which the commit posts.
  TTextoSQL w("EXECUTE PROCEDURE SP_CONTAS_SESSAO_SAIDA(");
  w << prSessao << ", " << prReferencia << ")";
  Conexao().ExecSQL(w.Texto());
}

// ---- TKVTMetodosClient -----------------------------------------------------------------------

std::string TKVTMetodosClient::GetParticipanteIsValido(int prCodTer, int prSessao, const std::string& prCNPJ) {
  const std::string wCod = std::to_string(prCodTer);
  auto wLinhas = Conexao().ConsultaSQL(
      "SELECT t.BDCGCTER, COALESCE(t.BDCODUF, c.BDCODUF) FROM TTERCEIRO t LEFT JOIN TCIDADE c ON c.BDCODCID = t.BDCODCID "
      "WHERE t.BDCODTER = " + wCod);
  // The table is looked up first because a query naming a table that does not exist would fail.
  if (wLinhas.empty() && prSessao > 0 && Conexao().ExisteTabela("TMP_TTERCEIRO_TEMP")) {
    // The inconsistency column is looked up in the system catalogue for the same reason: the
    // filter on it is added only when it exists, and without it any staged row of that code is
    // accepted.
    bool wTemInconsistente =
        Conexao()
            .ValorSQL("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TMP_TTERCEIRO_TEMP' "
                      "AND RDB$FIELD_NAME = 'BDINCONSISTENTE'")
            .AsInt64() > 0;
    wLinhas = Conexao().ConsultaSQL(
        "SELECT FIRST 1 t.BDCGCTER, COALESCE(t.BDCODUF, c.BDCODUF) FROM TMP_TTERCEIRO_TEMP t "
        "LEFT JOIN TCIDADE c ON c.BDCODCID = t.BDCODCID WHERE t.BDSESSAO = " + std::to_string(prSessao) +
        " AND t.BDCODTER = " + wCod + (wTemInconsistente ? " AND COALESCE(t.BDINCONSISTENTE, 0) = 0" : ""));
  }
  bool wValido = !wLinhas.empty();
  // Compared without punctuation, the letters of a CNPJ of letters and digits kept.
  using TDoc = TCNPJ_CPF_CEI_CAEPF_KVT;
  // A blank prCNPJ skips the comparison, so existence alone decides. Testing wValido first also
  // keeps wLinhas[0] from being read when no row was found.
  if (wValido && !TDoc::SemPontuacao(prCNPJ).empty())
    wValido = TDoc::SemPontuacao(wLinhas[0][0].AsStringDef()) == TDoc::SemPontuacao(prCNPJ);
  // The state is given only for a valid participant: a row with state 35 but another CNPJ answers
  // false and 0.
  int wUF = wValido ? static_cast<int>(wLinhas[0][1].AsInt64Def()) : 0;
  nlohmann::ordered_json w;
  w["PART_VAL"] = wValido;
  w["COD_UF"] = wUF;
  return w.dump();
}

std::string TKVTMetodosClient::GetParticipanteTmp(int prCodTer) {
  const auto wLinhas = Conexao().ConsultaRepetida(
      "SELECT t.BDAPELIDOTER, t.BDNOMETER, t.BDCGCTER, c.BDNOMCID FROM TTERCEIRO t LEFT JOIN TCIDADE c ON "
      "c.BDCODCID = t.BDCODCID WHERE t.BDCODTER = ?",
      {Variant(prCodTer)});
  nlohmann::ordered_json w = nlohmann::ordered_json::object();
  if (!wLinhas.empty()) {
    // These names follow the column order of the SELECT; changing one without the other would put
    // values under the wrong names.
    const char* wChaves[] = {"APELIDO", "NOME", "CGCTER", "NOMCID"};
    for (size_t i = 0; i < 4; ++i)
      if (!wLinhas[0][i].IsNull()) w[wChaves[i]] = wLinhas[0][i].AsStringDef();
  }
  return w.dump();
}

std::vector<std::pair<std::string, std::string>> TKVTMetodosClient::LeParticipanteTmp(const std::string& prResposta) {
  std::vector<std::pair<std::string, std::string>> w;
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so gives the empty list.
  const auto j = nlohmann::ordered_json::parse(prResposta, nullptr, false);
  if (!j.is_object()) return w;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.value().is_string()) w.emplace_back(it.key(), it.value().get<std::string>());
  return w;
}

// Text that is not JSON raises EDatabaseError, and JSON of another shape raises Exception; in both
// cases prCodUF is left untouched.
bool TKVTMetodosClient::LeParticipanteValido(const std::string& prResposta, int* prCodUF) {
  const nlohmann::json w = LeJSON(prResposta);
  if (!w.is_object()) throw Exception("Resposta inválida do servidor ao validar o participante.");
  const auto wValido = w.find("PART_VAL");
  const auto wUF = w.find("COD_UF");
  // Filled whatever the validity. A state sent as text, such as "35", is not an integer and gives
  // 0.
  if (prCodUF) *prCodUF = (wUF != w.end() && wUF->is_number_integer()) ? wUF->get<int>() : 0;
  return wValido != w.end() && wValido->is_boolean() && wValido->get<bool>();
}

std::string TYKMetodosClient::MontaPedidoVincPart(const std::vector<std::pair<std::string, std::string>>& prPares) {
  // One object whose names may repeat: written by hand, each text escaped as JSON.
  std::string w;
  // Two CNPJ pairs "1" and "2" become {"CNPJ":"1","CNPJ":"2"}; a JSON object type would have
  // merged them.
  for (const auto& [wNome, wValor] : prPares)
    w += (w.empty() ? "" : ",") + nlohmann::json(wNome).dump() + ":" + nlohmann::json(wValor).dump();
  // The empty text for no pairs is not valid JSON, and GetObjetoVincPart would raise on it, so the
  // caller must check for it first.
  return w.empty() ? w : "{" + w + "}";
}

std::vector<TYKMetodosClient::TParticipanteVinculado> TYKMetodosClient::LeRespostaVincPart(
    const std::string& prResposta) {
  // The ordered type keeps the answer's sequence; the plain one sorts names as text, putting "10"
  // before "9".
  nlohmann::ordered_json wResposta;
  try {
    wResposta = nlohmann::ordered_json::parse(prResposta);
  } catch (const nlohmann::json::exception& e) {
    throw Exception(std::string("Resposta inválida do servidor ao vincular os participantes: ") + e.what());
  }
  if (!wResposta.is_object()) throw Exception("Resposta inválida do servidor ao vincular os participantes.");
  // Reads a member as text and reports its presence through prTem. Absent and null count alike as
  // not carried, an empty string counts as carried, and a number becomes its JSON text.
  auto wMembro = [](const nlohmann::ordered_json& prObjeto, const char* prNome, bool& prTem) {
    auto it = prObjeto.find(prNome);
    prTem = it != prObjeto.end() && !it->is_null();
    if (!prTem) return std::string();
    return it->is_string() ? it->get<std::string>() : it->dump();
  };
  std::vector<TParticipanteVinculado> wLista;
  for (const auto& [wChave, o] : wResposta.items()) {
    // Members that are not objects are skipped; the participant's code comes from CODTER inside
    // the object, not from the member name.
    if (!o.is_object()) continue;
    TParticipanteVinculado p;
    p.CodTer = wMembro(o, "CODTER", p.TemCodTer);
    p.NomeTer = wMembro(o, "NOMETER", p.TemNomeTer);
    p.CGCTer = wMembro(o, "CGCTER", p.TemCGCTer);
    p.ApelidoTer = wMembro(o, "APELIDOTER", p.TemApelidoTer);
    p.CodCid = wMembro(o, "CODCID", p.TemCodCid);
    wLista.push_back(std::move(p));
  }
  return wLista;
}

// pVincularParticipante: MetodosCancelamento.cpp.

// ---- TImportacaoYKClient ---------------------------------------------------------------------

// CancelarInutilizarLancamentos: MetodosCancelamento.cpp.

// The registries' merge and linking methods: MetodosRegistros.cpp.

// ---- TContabilidadeMetodosClient -------------------------------------------------------------

int TContabilidadeMetodosClient::GetTransacaoContabil(int /*prMatriz*/, int prQtd) {
  // Numbered under 0, so companies share one sequence whatever head office is passed.
  return ReservaChaves("TransacaoContabil", 0, prQtd);
}

int TContabilidadeMetodosClient::GetChaveLancamentoContabil(int prEmpresa, int prQtd, const std::string&) {
  return ReservaChaves("LancamentoContabil", prEmpresa, prQtd);
}

// The keys are drawn while this runs, but the rows describing them are only returned as Script, so
// the caller must execute it before posting the session.
TContabilidadeMetodosClient::TReservaLivros TContabilidadeMetodosClient::ReservaLivrosSessao(int prSessao) {
  TReservaLivros w;
  // Groups rows by books. The '/' keeps company 1 with entry 23 apart from company 12 with entry
  // 3. Six rows from two entries of the same books ask for 6 posting keys and 2 transactions.
  TTextoSQL c("select iif(coalesce(BDCODEMPSCP, 0) > 0, BDCODEMPSCP, BDCODEMP), count(*), "
              "count(distinct BDCODEMP || '/' || BDCHAVE) from TMP_TLANC_CONTABILIZACAO_TEMP where BDSESSAO = ");
  c << prSessao << " group by 1 order by 1";
  for (const auto& l : Conexao().ConsultaSQL(c.Texto())) {
    const int wLivro = static_cast<int>(l[0].AsInt64Def());
    const int wChaves = static_cast<int>(l[1].AsInt64Def());
    const int wTransacoes = static_cast<int>(l[2].AsInt64Def());
    // Rows that resolve to no positive company get no reservation.
    if (wLivro <= 0 || wChaves <= 0) continue;
    const int wTransacao = GetTransacaoContabil(wLivro, wTransacoes);
    const int wChave = GetChaveLancamentoContabil(wLivro, wChaves);
    // Stores the highest key, the highest transaction and the key count. Matching on session and
    // books makes a repeated run replace the row instead of adding a second one.
    TTextoSQL r("update or insert into TMP_TLANC_CONTAB_CODEMPSCP_TEMP (BDSESSAO, BDCODEMPSCP, BDCHAVECONT, "
                "BDTRANSACAO, BDQTDCHAVES) values (");
    r << prSessao << ", " << wLivro << ", " << wChave << ", " << wTransacao << ", " << wChaves
      << ") matching (BDSESSAO, BDCODEMPSCP)";
    w.Script.push_back(r.Texto());
    // The block carries its first key, unlike the stored row: highest 106 with 6 keys gives 101.
    w.Blocos.push_back({wLivro, wChave - wChaves + 1, wChaves});
  }
  return w;
}

}  // namespace escrita
