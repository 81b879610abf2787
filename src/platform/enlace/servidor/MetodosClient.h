#pragma once
// The application server, in process: the connection data module and the remote-method clients
// (proxies). A proxy is made per use over the live connection, one or a few methods are called
// and it is freed (std::unique_ptr: the finally of the callers). Every method runs on the proxy's
// connection, so it sees what that connection's open transaction wrote. Errors raise
// EDatabaseError with the database's message.
//
// Key methods reserve a block of prQtd consecutive keys and answer the HIGHEST key of the block
// (ChavesServidor.h); a caller that wants the first uses answer - prQtd + 1. The current key
// argument of the per-table methods is not used: a new block is always reserved.
//
// JSON answers are texts owned by the caller once returned.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Currency.h"

namespace escrita {

class TConexaoBanco;

// The connection data module of the host.
class TdmKVTConnection {
public:
  // The live connection every proxy is built over (the connection of the process).
  TConexaoBanco* GetConexao();
  // The generic key service: a block of prQtd keys of column prCampoGerar of table prTabela,
  // numbered inside the row of prCampos = prValores (the first column is the owner the key is
  // numbered in; further columns are taken as lying inside it; none for a key of the whole
  // table); answers the highest key of the block. A table and column without a key of
  // the server raise.
  int GetChaveDoServidor(const std::string& prTabela, const std::vector<std::string>& prCampos,
                         const std::vector<int>& prValores, const std::string& prCampoGerar, int prQtd);
};
TdmKVTConnection* dmKVTConnection();

// The FIRST key of a new block of prQtd keys of the named key (ChavesServidor.h) of company prEmpresa,
// on the live connection; 0 for a block of none.
int PrimeiraChaveReservada(const char* prNome, int prEmpresa, int prQtd);

// Base of the proxies.
class TMetodosClientPadrao {
public:
  // nullptr takes the live connection of dmKVTConnection.
  explicit TMetodosClientPadrao(TConexaoBanco* prConexao = nullptr);
  virtual ~TMetodosClientPadrao() = default;
  TMetodosClientPadrao(const TMetodosClientPadrao&) = delete;
  TMetodosClientPadrao& operator=(const TMetodosClientPadrao&) = delete;

  TConexaoBanco& Conexao() const { return *FConexao; }

protected:
  // Highest key of a new block of the named key (ChavesServidor.h).
  int ReservaChaves(const char* prNome, int prEmpresa, int prQtd);

private:
  TConexaoBanco* FConexao;
};

// A per-company key method: (company, current key or 0, count) -> highest key of the block.
#define KVT_METODO_CHAVE_EMPRESA(Metodo, NomeChave) \
  int Metodo(int prEmpresa, int /*prChave*/, int prQtd) { return ReservaChaves(NomeChave, prEmpresa, prQtd); }
// A key method of a shared table: (current key or 0, count) -> highest key of the block.
#define KVT_METODO_CHAVE_BASE(Metodo, NomeChave) \
  int Metodo(int /*prChave*/, int prQtd) { return ReservaChaves(NomeChave, 0, prQtd); }
// A key method of a registry taking only the count -> highest key of the block.
#define KVT_METODO_CHAVE_QTD(Metodo, NomeChave) \
  int Metodo(int prQtd) { return ReservaChaves(NomeChave, 0, prQtd); }

class TYKMetodosClient : public TMetodosClientPadrao {
public:
  using TMetodosClientPadrao::TMetodosClientPadrao;

  // Keys of a table of the key table by its name (the body of every GetChave_ method).
  int GetChave(const std::string& prTabela, int prEmpresa, int prChave, int prQtd);

  // Keys of an occurrence table of the GIA (a fixed list of tables, key columns and key fields): the
  // fields are a JSON array of column names, the values a JSON array of texts (company first). Answers
  // the highest key of a block of prQtd keys; an unknown table, column or field raises
  // (MetodosOcorrenciasGIA.cpp).
  int GetChave_LancamentoOcorrenciasGIA(const std::string& prTabela, const std::string& prCampoChave,
                                        const std::string& prCampos, const std::string& prValores, int prChave,
                                        int prQtd = 1);

  // A new quadro code of a state quadro table (the table and its key column as the program names them,
  // from a fixed list; anything else raises); the highest key of a block of one.
  int GetChave_CodQuadroGIA(const std::string& prNomeTabela, const std::string& prNomeCampo, int prChave);
  // The next field number of a state formula table and its field column (fixed list, as above).
  int GetChave_NumCampoGIA(const std::string& prNomeTabela, const std::string& prNomeCampo, int prChave);
  // A new code of a state configuration plan (its table and key column, fixed list, as above).
  int GetChave_CodConfGIA(const std::string& prNomeTabela, const std::string& prNomeCampo, int prChave);
  KVT_METODO_CHAVE_EMPRESA(GetChaveLancamentoSaldoGiaSC, "SaldoGiaSC")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TDIMEGERQ15, "DimeGerQ15")
  KVT_METODO_CHAVE_EMPRESA(GetChaveDebEspDIMEQ10, "DebEspDIMEQ10")
  // A new number of the company's EFD ICMS/IPI export parameter sets (prChave: the current one, unused).
  int GetChaveConfiguracaoExpSpedFiscal(int prEmpresa, int /*prChave*/) {
    return ReservaChaves("ConfExpSpedFiscal", prEmpresa, 1);
  }
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TCAMPOGIAE115, "GIARSCampo")
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TCONFGIASTQ, "QGIAST")
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TCONFDECLANRJQ, "QDECLANRJ")
  // A new key of a saved conference-report set-up.
  int GetChave_TelaRelConf() { return ReservaChaves("TelaRelConf", 0, 1); }

  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVENT, "OKA_EMP_TMOVENT")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVENT_Integracao, "OKA_EMP_TMOVENT")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVSAI, "OKA_EMP_TMOVSAI")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVSAI_Integracao, "OKA_EMP_TMOVSAI")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVSER, "OKA_EMP_TMOVSER")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVSER_Integracao, "OKA_EMP_TMOVSER")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVDEMAISDOC_F100, "OKA_EMP_TMOVDEMAISDOC_F100")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVDEMAISDOC_F100_Integracao, "OKA_EMP_TMOVDEMAISDOC_F100")
  KVT_METODO_CHAVE_EMPRESA(GetChaveDemaisDocumentos_Integracao, "OKA_EMP_TMOVDEMAISDOC_F100")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TAJUAPUPCM220620, "OKA_EMP_TAJUAPUPCM220620")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TDETAJUM225625, "OKA_EMP_TDETAJUM225625")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TC850SAI, "OKA_EMP_TC850SAI")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVMVASC, "OKA_EMP_TMOVMVASC")
  // The form with the row's code and order (not used for the block).
  int GetChave_OKA_EMP_TC850SAI(int prEmpresa, int /*prChave*/, int prQtd, int /*prCodigo*/, int /*prOrdem*/) {
    return ReservaChaves("OKA_EMP_TC850SAI", prEmpresa, prQtd);
  }
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TTABINFAD52, "OKA_BASE_TTABINFAD52")
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TTIPOCOMPETICAO, "OKA_BASE_TTIPOCOMPETICAO")
  // Codes of the company withholding parameters (one code for every company).
  KVT_METODO_CHAVE_BASE(GetChave_OKA_INT_TRETENCAO, "OKA_INT_TRETENCAO")
  // Filter keys of an automatic cost-centre plan and orders of a key's actions (plan and current
  // key kept for the callers that pass them).
  int GetChave_OKA_BASE_TPLANOFILTROSCCAUTO(int /*prPlano*/, int /*prChave*/, int prQtd) {
    return ReservaChaves("PlanoCCFiltro", 0, prQtd);
  }
  int GetChave_OKA_BASE_TPLANOACOESCCAUTO(int /*prPlano*/, int /*prChave*/, int prQtd, int /*prOrdem*/) {
    return ReservaChaves("PlanoCCAcao", 0, prQtd);
  }
  KVT_METODO_CHAVE_QTD(GetChave_Observacao, "Observacao")
  KVT_METODO_CHAVE_QTD(GetChave_Observacao_Integracao, "Observacao")
  KVT_METODO_CHAVE_QTD(GetChave_Informacao_Complementar, "Informacao_Complementar")
  KVT_METODO_CHAVE_QTD(GetChave_Informacao_Complementar_Integracao, "Informacao_Complementar")
  // A new key of a set of fields saved on a global replace screen of the company.
  int GetChave_TelaTrocaGlobalEnt(int prEmpresa) { return ReservaChaves("TelaTrocaGlobalEnt", prEmpresa, 1); }
  int GetChave_TelaTrocaGlobalSai(int prEmpresa) { return ReservaChaves("TelaTrocaGlobalSai", prEmpresa, 1); }
  int GetChave_TelaTrocaGlobalSer(int prEmpresa) { return ReservaChaves("TelaTrocaGlobalSer", prEmpresa, 1); }
  int GetChave_TelaTrocaGlobalDemDoc(int prEmpresa) { return ReservaChaves("TelaTrocaGlobalDemDoc", prEmpresa, 1); }
  int GetChave_TelaTrocaGlobalMovInv(int prEmpresa) { return ReservaChaves("TelaTrocaGlobalMovInv", prEmpresa, 1); }
  // The next key of the company's withholdings recorded without a fiscal document.
  int getChaveCompensacaoRetencoes(int prEmpresa) { return ReservaChaves("CompensacaoRetencoes", prEmpresa, 1); }
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TCREDAJU_M110_M510, "OKA_EMP_TCREDAJU_M110_M510")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TCREDESTOQF150, "OKA_EMP_TCREDESTOQF150")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TSOCCOOPM211M611, "OKA_EMP_TSOCCOOPM211M611")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TLANAJUM215_M615, "OKA_EMP_TLANAJUM215_M615")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TINFADIDEFM230630, "OKA_EMP_TINFADIDEFM230630")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TINFADIDEFM300M700, "OKA_EMP_TINFADIDEFM300M700")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TORIDEDF700, "OKA_EMP_TORIDEDF700")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TSALDOSBLOCOM, "OKA_EMP_TSALDOSBLOCOM")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TCONTROLE_CREDITO, "OKA_EMP_TCONTROLE_CREDITO")
  // A new key of the company's financial-institution revenue entries (block I).
  int GetChave_MovFinI100(int prEmpresa, int /*prChave*/) { return ReservaChaves("MovFinI100", prEmpresa, 1); }
  // The next detail order (I200) of entry prChave: unique in the company, so also inside the entry.
  int GetChave_MovFinI200(int prEmpresa, int /*prChave*/, int /*prOrdem*/) {
    return ReservaChaves("MovFinI200", prEmpresa, 1);
  }
  // One new process key of the company.
  int GetChave_ProcRefC890_Servidor(int prEmpresa) { return ReservaChaves("OKA_EMP_TPROCREFC890", prEmpresa, 1); }

  // E115 declaratory values: keys of the values (typed, imported and generated from lines share one
  // sequence, so the three link methods reserve from it too), keys of the plans' actions, and the
  // check of an import's staged values (MetodosE115.cpp): the session's findings are recorded in
  // OKA_INCON_TMOVBLOCOE (660 code not registered, 661 other reference than prReferencia when it is
  // above 0, 662 negative value), replacing the session's former ones.
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TAJUICMSE115, "OKA_EMP_TAJUICMSE115")
  KVT_METODO_CHAVE_EMPRESA(GetChave_TOL_OKA_EMP_TMOVENTE115, "OKA_EMP_TAJUICMSE115")
  KVT_METODO_CHAVE_EMPRESA(GetChave_TOL_OKA_EMP_TMOVSAIE115, "OKA_EMP_TAJUICMSE115")
  KVT_METODO_CHAVE_EMPRESA(GetChave_TOL_OKA_EMP_TREDZE115, "OKA_EMP_TAJUICMSE115")
  int GetChave_OKA_BASE_TACOESIMPE115(int /*prPlano*/, int /*prChave*/, int prQtd) {
    return ReservaChaves("AcoesE115", 0, prQtd);
  }
  void SetInconsistenciasOKA_EMP_TAJUICMSE115(int prSessao, int prReferencia);
  // ICMS sub-assessments (block 1900; MetodosSubApuracao.cpp). Orders of adjustments (1921), of
  // their process information (1922) and documents (1923) per company; of obligations (1926) per
  // company and sub-assessment (SP_RESERVA_ORDEM1926); codes of the 1900 plans and keys of their
  // rows; orders of the companies' 1900 configuration rows. Arguments in the order the callers
  // pass them; the current key, adjustment order, plan and parameter set are not needed for the
  // block.
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVAJU1921, "MovAju1921")
  int GetChave_OKA_EMP_TMOVAJU1922(int prEmpresa, int /*prChave*/, int prQtd, int /*prOrdem1921*/) {
    return ReservaChaves("MovAju1922", prEmpresa, prQtd);
  }
  int GetChave_OKA_EMP_TMOVAJU1923(int prEmpresa, int /*prChave*/, int prQtd, int /*prOrdem1921*/) {
    return ReservaChaves("MovAju1923", prEmpresa, prQtd);
  }
  int GetChave_OKA_EMP_TMOVAJU1926(int prEmpresa, int prCodSubApu, int prQtd, int prChave);
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TPLACONF1900, "PlaConf1900")
  int GetChave_OKA_BASE_TPLANOACOESCONF1900(int /*prChave*/, int /*prCodPlan1900*/, int prQtd) {
    return ReservaChaves("PlanoAcoesConf1900", 0, prQtd);
  }
  int GetChave_OKA_INT_TSPEDICMSCONF1900(int prEmpresa, int /*prChave*/, int prQtd, int /*prCodigo*/) {
    return ReservaChaves("SpedIcmsConf1900", prEmpresa, prQtd);
  }
  // Keys of the rows of the DRCST code plans and orders of their filter lines (unique in their
  // tables, so also in their plan and row); the plan, current key and order are not needed.
  int GetChave_OKA_BASE_TPLANOACOESCONFDRCST(int /*prPlano*/, int /*prChave*/, int prQtd) {
    return ReservaChaves("PlanoAcoesConfDRCST", 0, prQtd);
  }
  int GetChave_OKA_BASE_TVINCCODPLANODRCST(int /*prPlano*/, int /*prChave*/, int /*prOrdem*/, int prQtd) {
    return ReservaChaves("VincCodPlanoDRCST", 0, prQtd);
  }
  int GetChave_OKA_BASE_TPLANOACOESCONFADRCST(int /*prPlano*/, int /*prChave*/, int prQtd) {
    return ReservaChaves("PlanoAcoesConfADRCST", 0, prQtd);
  }
  int GetChave_OKA_BASE_TVINCCODPLANOADRCST(int /*prPlano*/, int /*prChave*/, int /*prOrdem*/, int prQtd) {
    return ReservaChaves("VincCodPlanoADRCST", 0, prQtd);
  }
  // Codes of the 1250 plans and keys of their rows; the current key and plan are not needed.
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TPLACONF1250, "PlaConf1250")
  int GetChave_OKA_BASE_TPLANOACOESCONF1250(int /*prChave*/, int /*prCodPlan*/, int prQtd) {
    return ReservaChaves("PlanoAcoesConf1250", 0, prQtd);
  }
  // Orders of the rows of a company's fiscal-incentive configurations (1960, 1970, 1980); the
  // current key and the parameter set are not needed for the block.
  int GetChave_OKA_INT_TSPEDICMSCONF1960(int prEmpresa, int /*prChave*/, int prQtd, int /*prCodigo*/) {
    return ReservaChaves("SpedIcmsConf1960", prEmpresa, prQtd);
  }
  int GetChave_OKA_INT_TSPEDICMSCONF1970(int prEmpresa, int /*prChave*/, int prQtd, int /*prCodigo*/) {
    return ReservaChaves("SpedIcmsConf1970", prEmpresa, prQtd);
  }
  int GetChave_OKA_INT_TSPEDICMSCONF1980(int prEmpresa, int /*prChave*/, int prQtd, int /*prCodigo*/) {
    return ReservaChaves("SpedIcmsConf1980", prEmpresa, prQtd);
  }
  // Server checks of a session's staged 1921, 1923 and 1926 rows: each replaces its own kind of
  // the session's findings in OKA_INCON_TBLOCO1900 (rules in MetodosSubApuracao.cpp). The 1923
  // check first links the documents' participants (registered, else staged in prSessaoTerceiros).
  void SetInconsistencia1921(int prSessao);
  void SetInconsistencia1923(int prSessao, int prSessaoTerceiros, int prSessaoProdutos);
  void SetInconsistencia1926(int prSessao);
  // One new key of a value added per municipality of register 1400.
  int getChaveMovValAgre1400(int prEmpresa) { return ReservaChaves("OKA_EMP_TMOVVALAGRE1400", prEmpresa, 1); }
  // Keys of the exits' Funrural rows.
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVSAIFUNRURAL, "SaiFunrural")
  // Numbers of the registries of the municipal ISS declarations.
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TCADBASELEGAL, "BaseLegal")
  int GetChave_OKA_BASE_TSOCIEDADE_ISSUNI(int /*prCodCid*/, int /*prChave*/, int prQtdChave) {
    return ReservaChaves("SociedadeISSUni", 0, prQtdChave);
  }
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TCADFUNCIONARIO_ISSUNI, "FuncionarioISSUni")
  // Keys of the ISS deductions of register B460.
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TAJUISSB460, "OKA_EMP_TAJUISSB460")
  // Numbers of the factoring agreements of a company.
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TCADFACORING, "OKA_EMP_TCADFACORING")
  // Keys of the postings of other revenues of a company.
  int GetChave_Outras_Receitas(int prEmpresa) { return ReservaChaves("Outras_Receitas", prEmpresa, 1); }

  // Orders of the block-E records of a company (the highest of a block of prQtd; the current order
  // is not used): adjustments E111, E220 and E311, obligations E116, E250 and E316. The one-order
  // methods reserve one order.
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TAJUICMSE111, "OKA_EMP_TAJUICMSE111")
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TENQLEGAL, "EnqLegal")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TENQLEGAL_ECREDAC, "EnqLegalECredAc")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TAJUECREDRURAL, "AjuECredRural")
  // Keys of the GIA-ST adjustment entries of a company and field numbers of the GIA-ST formulas (one
  // numbering for every configuration and quadro; the current key, quadro and configuration are kept for
  // the callers that pass them).
  int GetChave_OKA_EMP_TLANAJUGIAST(int prEmpresa, int /*prChave*/, int prQtd) {
    return ReservaChaves("OKA_EMP_TLANAJUGIAST", prEmpresa, prQtd);
  }
  int GetChave_OKA_BASE_TCONFGIASTFORM(int /*prChave*/, int /*prCodQuadro*/, int prQtd, int /*prCodConf*/) {
    return ReservaChaves("OKA_BASE_TCONFGIASTFORM", 0, prQtd);
  }
  int GetOrdemAjusteICMSSTE220_Integracao(int prEmpresa, int prQtd) {
    return ReservaChaves("OKA_EMP_TAJUICMSSTE220", prEmpresa, prQtd);
  }
  int GetOrdemLancamentoE311(int prEmpresa, int /*prOrdem*/) { return ReservaChaves("OKA_EMP_TAJUICMSSTE311", prEmpresa, 1); }
  KVT_METODO_CHAVE_EMPRESA(GetOrdemAjusteICMSE116_Integracao, "OKA_EMP_TAJUICMSE116")
  int GetOrdemAjusteICMSSTE250_Integracao(int prEmpresa, int prQtd) {
    return ReservaChaves("OKA_EMP_TAJUICMSSTE250", prEmpresa, prQtd);
  }
  KVT_METODO_CHAVE_EMPRESA(GetOrdemLancamentoE316, "OKA_EMP_TAJUICMSSTE316")
  // Orders of the documents of the IPI adjustment prChave of a company.
  int GetChave_OKA_EMP_TAJUSTEIPIE531(int prEmpresa, int /*prChave*/, int prQtd) {
    return ReservaChaves("OKA_EMP_TAJUSTEIPIE531", prEmpresa, prQtd);
  }

  // Participants by CNPJ or nickname. Request: one JSON object whose pairs are "CNPJ": CNPJ or
  // "ApelidoTer": nickname, in order, names may repeat. Answer: one JSON object with one pair per
  // registered participant found (named by its code), each an object of the texts "CODTER",
  // "NOMETER", "CGCTER", "APELIDOTER" and, when it has a city, "CODCID". CNPJs are compared by
  // their digits, nicknames exactly; a value that matches no participant is left out.
  std::string GetObjetoVincPart(const std::string& prRequisicao);

  // A participant of a GetObjetoVincPart answer: each text, and whether the answer carried it.
  struct TParticipanteVinculado {
    std::string CodTer, NomeTer, CGCTer, ApelidoTer, CodCid;
    bool TemCodTer = false, TemNomeTer = false, TemCGCTer = false, TemApelidoTer = false, TemCodCid = false;
  };
  // The request text of the pairs given ({"CNPJ", cnpj} or {"ApelidoTer", nickname}), each text
  // escaped; empty when there is no pair.
  static std::string MontaPedidoVincPart(const std::vector<std::pair<std::string, std::string>>& prPares);
  // The participants of an answer, in its order; text that is not such an answer raises.
  static std::vector<TParticipanteVinculado> LeRespostaVincPart(const std::string& prResposta);

  // Links the participants of the staged collection and delivery places (C115) of session prSessao
  // (MetodosTransporte.cpp), as D130 below, with their state registrations: the collection party
  // (BDCODTERCOLETA by BDCNPJCOLETA, BDNOMETERCOLETA and BDIETERCOLETA, marker BDALTCODTERCOLETA)
  // and the delivery party (the same columns with ENTREGA).
  void VincularParticipantesC115(int prSessao);
  // Link the participants of the staged rows of import session prSessao (MetodosTransporte.cpp), as
  // VinculaParticipanteRetC176 does without a state registration: a code whose marker is 1 takes
  // the participant staged in the same session (TMP_TTERCEIRO_TEMP) with the same CNPJ/CPF digits
  // and name; a code without a match keeps its value. D130: the consignee (BDCODTERCONSIGNATARIO
  // by BDCNPJ and BDNOMECONSIGNATARIO, marker BDALTCODTERCONSIGNATARIO) and the redispatcher
  // (BDCODTERREDESPACHANTE by BDCNPJ2 and BDNOMEREDESPACHANTE). D160: the sender (BDCNPJ,
  // BDNOMEREMETENTE), recipient (BDCNPJ2, BDNOMEDESTINATARIO), pickup (BDCNPJ3, BDNOMETERCOLETA) and
  // delivery (BDCNPJ4, BDNOMETERENTREGA) participants, each marked in BDALTCODTER + its role. GRF,
  // prefix "SAI" (the exits' staged transport data; any other prefix has no session table and
  // changes nothing): the sender BDCODTERSAI (BDCNPJ, BDNOMETERSAI), receiver BDCODTERENT (BDCNPJ2,
  // BDNOMETERENT) and carrier BDCODTERTRANS (BDCNPJ3, BDNOMETERTRANS), marked in BDALTCODTER + role.
  void VincularParticipanteD130(int prSessao);
  void VincularParticipanteD160(int prSessao);
  void VincularParticipantesGRF(int prSessao, const std::string& prPrefixo);
  // Links the participants of the staged C176 rows of session prSessao (MetodosRessarcimentoST.cpp):
  // a row marked 1 in BDALTCODTER takes into BDCODTER the participant staged in the same session
  // (TMP_TTERCEIRO_TEMP) whose CNPJ/CPF has the same digits as BDCNPJ, whose name is BDNOMETER and
  // whose state registration is BDIETER (an empty one counting as "ISENTO"); a row marked 1 in
  // BDALTCODTER_NFE takes into BDCODTER_NFE the one matching BDCNPJ_NFE and BDNOMETER_NFE. Names are
  // compared trimmed and in capitals; the lowest code wins a tie. A row without a match keeps its code.
  void VinculaParticipanteRetC176(int prSessao);

  // Server check of staged exits: writes the session's inconsistency rows (OKA_INCON_TMOVSAI). Built:
  // the exits' account check against the on-line plan of their company at prReferencia and the
  // session's pre-accounting rows (SP_CONTAS_SESSAO_SAIDA); other findings of the session are kept.
  void SetInconsistenciasImpLancSai(int prSessao, int prSessaoProdutos, int prSessaoTerceiros, int prSessaoSat,
                                    int prReferencia, bool prValidaCST, bool prCancelamento, int prCodUsuario,
                                    bool prCadastroAutomaticoProduto);

  // Readings of ECF machines and machine orders (MetodosReducaoZ.cpp): each reserves a block and
  // answers the highest key of it. The current key and the third argument are not used.
  int GetChaveRedZ(int prEmpresa, int prChave);
  int GetChaveRedZ_Integracao(int prEmpresa, int prQtd, int prFlag);
  int GetOrdem_MaquinaMRC(int prEmpresa);
  int GetOrdem_MaquinaMRC_Integracao(int prEmpresa, int prQtd);
  // Orders of the ECF documents of a reading and of the items of a document
  // (MetodosDocumentosECF.cpp): each reserves a block of the company's orders (unique in their
  // table, so also within the reading and the document) and answers the highest; a count below 1
  // raises.
  int GetOrdemDocECF(int prEmpresa, int prChave);
  int GetOrdemDocECF_Integracao(int prEmpresa, int prChave, int prQtd);
  int GetOrdemItemDocECF(int prEmpresa, int prChave, int prOrdemDocECF);
  // Server check of the staged readings of session prSessao (MetodosDocumentosECF.cpp): replaces
  // the session's rows of OKA_INCON_TREDZ with one row per problem found; each row carries exactly
  // the order columns of the row concerned (none for a reading). The rules:
  //   840 reading without a date;
  //   841 reading whose machine order is neither in the company's registry nor staged in session
  //       prSessaoMaquinas (when above 0);
  //   842 per-CFOP line whose nature is not in the registry of natures (BDORDEMVARCFOP, with the
  //       line's nature and payment condition);
  //   843 ECF document item whose document is not staged for the reading (BDORDEMDOCECF,
  //       BDORDEMITEM).
  // prSessaoProdutos and prReferencia are not used by these rules.
  void SetInconsistenciasImpLancRedZ(int prSessao, int prSessaoMaquinas, int prSessaoProdutos, int prReferencia);

  // SAT equipment registry (MetodosSat.cpp). Codes of new equipment of the company: reserves a
  // block of prQtd codes and answers the highest; the current code is not used.
  int GetCODEQUIPSAT_Servidor(int prEmpresa, int prChave, int prQtd);
  // Server check of the staged SAT equipment of session prSessao: replaces the session's rows of
  // OKA_INCON_TEQUIPSAT with one row per problem found. The rules:
  //   830 serial number empty (blanks only);
  //   831 till not above 0;
  //   832 no start of activity;
  //   833 an end of activity earlier than the start;
  //   834 another staged row of the session with the same company, serial number and till, a
  //       lower code and an overlapping period (open ends overlap everything after their start);
  //   835 an exit staged in session prSessaoSaidas (when above 0) of the same company that names
  //       the equipment (BDCODEQUIPSAT) and was issued before its start or after its end.
  void SetInconsistenciasEquipSat(int prSessao, int prSessaoSaidas);

  // Simples Nacional configurations (MetodosSimplesNacional.cpp): each reserves prQtdChave numbers
  // and answers the highest of the block; the numbers never repeat in their table. The plan,
  // nature, activity, municipal activity, city and configuration name the group the number is for
  // (municipal activity before city); the current key argument is not used.
  int GetChave_OKA_BASE_TNATOPCONFSN(int prPlanoSN, int prCFOP, int prAtividade, int prChave, int prQtdChave);
  int GetChave_OKA_BASE_TNATOPCONFSN_TRIB(int prPlanoSN, int prCFOP, int prAtividade, int prCODCONFSN, int prChave,
                                          int prQtdChave);
  int GetChave_OKA_BASE_TCONFATVMSN(int prPlanoSN, int prAtividade, int prCodATVM, int prCidade, int prChave,
                                    int prQtdChave);
  int GetChave_OKA_BASE_TCONFATVMSN_TRIB(int prPlanoSN, int prAtividade, int prCodATVM, int prCidade,
                                         int prCODCONFATVMSN, int prChave, int prQtdChave);
  // Keys of the company's ICMS base reductions of Simples Nacional bases.
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TTABREDBCICMSSN, "RedBCICMSSN")
  // Row keys of the company's Simples Nacional debit and credit spreadsheets, one per call.
  int GetChave_PlanilhaSNDeb_servidor(int prEmpresa);
  int GetChave_PlanilhaSNCred_servidor(int prEmpresa);

  // Item and product lines (MetodosProdutos.cpp). The next item order of an entry of kind prTipo
  // (0 incoming, 1 outgoing, 2 service): one above the highest stored order and above prOrdem.
  int GetOrdemItem(int prTipo, int prEmpresa, int prChave, int prOrdem);
  // The first of prQtd new product orders of an item line of side prLado (0 incoming, 1 outgoing):
  // a block of the side's sequence, above the highest order stored for the item; blocks of two
  // calls never overlap, whatever connection asks.
  int GetOrdemProduto(int prLado, int prEmpresa, int prChave, int prOrdem, int prQtd);
  // JSON array, one object per item line of the company that has product lines of side prLado:
  // {"BDCODEMP", "BDCHAVE", "BDORDEM", "BDORDEMPRO"}, the last being the item's next product order.
  std::string GetListaOrdemProduto(int prLado, int prEmpresa);
  // That answer read (MetodosProdutos.cpp), in its order; an answer of another shape raises.
  struct TOrdemProdutoItem {
    int Empresa = 0, Chave = 0, Ordem = 0, OrdemProduto = 0;
  };
  std::vector<TOrdemProdutoItem> GetListaOrdemProdutoItens(int prLado, int prEmpresa);

  // Settlements of installments (MetodosParcelas.cpp). A new settlement number BDCODPGTOPAR of an
  // installment of kind prTipo (0 incoming, 1 outgoing, 2 service, 3 other document): drawn from
  // the kind's sequence above every number stored for the company, so that neither one installment
  // nor two connections ever receive the same number (the numbers of an installment increase but
  // need not be consecutive). Another kind raises.
  int GetCodigoPagamentoParcela(int prTipo, int prEmpresa, int prChave, int prOrdemPar);

  // Exchange plans: a new row key of plan prPlano (above every key of the plan) and a new plan code.
  int GetChaveAcoesTroca(int prPlano) { return ReservaChaves("AcoesTroca", prPlano, 1); }
  int GetCodigoPlanoTroca() { return ReservaChaves("PlanoTroca", 0, 1); }
  // CFOP conversion plans: a new row key of plan prPlano and a new plan code.
  int GetChaveAcoesTrocaCFOP(int prPlano) { return ReservaChaves("AcoesTrocaCFOP", prPlano, 1); }
  int GetCodigoPlanoTrocaCFOP() { return ReservaChaves("PlanoTrocaCFOP", 0, 1); }
  // A new code of the rate differential's base configurations (prCodigo: the current one, unused):
  // the highest key of a block of prQtd.
  KVT_METODO_CHAVE_BASE(GetChave_OKA_INT_TDIFALIQ, "DIFALIQ")

  // State adjustment-code plans: action keys of a plan (plan, current key or 0, count), plan codes
  // and legal complements of Santa Catarina (current key or 0, count).
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_BASE_TPLANOACOESCATSP, "OKA_BASE_TPLANOACOESCATSP")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_BASE_TPLANOACOESSEFSC, "OKA_BASE_TPLANOACOESSEFSC")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_BASE_TPLANOACOESC177, "OKA_BASE_TPLANOACOESC177")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_BASE_TPLANOACOESCAT42SP, "OKA_BASE_TPLANOACOESCAT42SP")
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TPLANOCATSP, "OKA_BASE_TPLANOCATSP")
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TPLANOSEFSC, "OKA_BASE_TPLANOSEFSC")
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TPLANOC177, "OKA_BASE_TPLANOC177")
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TCOMPLEMENTOAJUSTESC, "OKA_BASE_TCOMPLEMENTOAJUSTESC")

  // Block K (MetodosBlocoK.cpp; routines in schema/rotinas/99_bloco_k.sql). Keys of the header
  // registers per company (company, current key unused, count -> highest of the block); the next
  // order of a child row within its stored parent (company and parent key as text, current order
  // unused). The links fill only what is still null (a second call changes nothing): the products
  // of every block K session table from their file codes (registry, else the products staged in
  // prSessaoProdutos when above 0) with the participants of K200 and K280; the K220 destinations;
  // the K235/K255 and K275 substitutes. Each check replaces its register's findings of the
  // session in OKA_INCON_TMOVBLOCOK (the rules are listed in the routines file).
  KVT_METODO_CHAVE_EMPRESA(GetChave_EtqEscrituradoK200, "EtqEscrituradoK200")
  KVT_METODO_CHAVE_EMPRESA(GetChave_MovInternoK220, "MovInternoK220")
  KVT_METODO_CHAVE_EMPRESA(GetChaveLancamentoK230_K250, "LancamentoK230_K250")
  KVT_METODO_CHAVE_EMPRESA(GetChaveK210, "K210")
  KVT_METODO_CHAVE_EMPRESA(GetChaveK260, "K260")
  KVT_METODO_CHAVE_EMPRESA(GetChaveK270, "K270")
  KVT_METODO_CHAVE_EMPRESA(GetChaveK280, "K280")
  int GetOrdemLancamentoK235_K255(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  int GetOrdemK215(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  int GetOrdemK265(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  int GetOrdemK275(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  void VincularProdutosBlocoK(int prSessao, int prSessaoProdutos);
  void VincularProdutoDestinoK220(int prSessao);
  void VincularProdutoSubstitutoK235K255(int prSessao);
  void VincularProdutoSubstitutoK275(int prSessao);
  void SetInconsistenciasBlocoK200(int prSessao);
  void SetInconsistenciasBlocoK210(int prSessao, int prSessaoProdutos);
  void SetInconsistenciasBlocoK220(int prSessao);
  void SetInconsistenciasBlocoK230K250(int prSessao);
  void SetInconsistenciasBlocoK260(int prSessao);
  void SetInconsistenciasBlocoK270(int prSessao);
  void SetInconsistenciasBlocoK280(int prSessao);

  // Joint production K290-K302 (MetodosBlocoK.cpp; routines in schema/rotinas/99_producao_conjunta_exportacoes.sql):
  // keys of the two headers per company (highest of the block), the next order of an item or input
  // within its stored header, and the checks of a session (products linked first).
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVK290, "OKA_EMP_TMOVK290")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVK300, "OKA_EMP_TMOVK300")
  int GetOrdemK291(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  int GetOrdemK292(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  int GetOrdemK301(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  int GetOrdemK302(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  void SetInconsistenciasBlocoK290(int prSessao, int prSessaoProdutos);
  void SetInconsistenciasBlocoK300(int prSessao, int prSessaoProdutos);
  // Exports 1100-1110 (same files): export keys of a company for an import (highest of the block),
  // orders of 1105 rows under a stored export (highest of the block) and the check of a session.
  int GetChaveMovExp_Integracao(int prEmpresa, int prTotalRegistro) {
    return ReservaChaves("OKA_EMP_TMOVEXP", prEmpresa, prTotalRegistro);
  }
  int GetChaveMovExpNFSAI_Integracao(int prEmpresa, int prChave, int prTotalRegistro);
  void SetInconsistenciasBloco1100(int prSessao, int prSessaoProdutos);
  // Payment orders of a real-estate operation (highest of the block; unique in the company).
  int GetOrdemLancamentoF200_PGTO(int prEmpresa, int /*prChave*/, int /*prOrdem*/, int prQtd) {
    return ReservaChaves("OpImobF200Pgto", prEmpresa, prQtd);
  }
  // Codes of a company's daily movement summaries (highest of the block).
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TRESMOVDIARIO, "OKA_EMP_TRESMOVDIARIO")
  // Codes of a company's developers (highest of the block).
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TCADINCORPORADORA, "OKA_EMP_TCADINCORPORADORA")
  // Keys of a company's ICMS credit controls of register 1200 (highest of the block).
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TICMSSPED1200, "OKA_EMP_TICMSSPED1200")
  // PER requests, the orders of their DCOMP compensations (the request's key and order are not
  // needed for the block), processes of the Reinf contributions, sports events and the next order
  // of an event's ticket and revenue lines (a block of one), CPRB plans and their adjustment rows;
  // each the highest of its block.
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TMOVPER, "OKA_EMP_TMOVPER")
  int GetChave_OKA_EMP_TMOVDCOMP(int prEmpresa, int /*prChave*/, int prQtd, int /*prOrdem*/) {
    return ReservaChaves("OKA_EMP_TMOVDCOMP", prEmpresa, prQtd);
  }
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TPROCESSO, "OKA_EMP_TPROCESSO")
  KVT_METODO_CHAVE_EMPRESA(GetChave_OKA_EMP_TESPETACULODESPORTIVO, "OKA_EMP_TESPETACULODESPORTIVO")
  int GetOrdem_OKA_EMP_TESPETACULODESPINGRESSO(int prEmpresa, int /*prChave*/, int /*prOrdem*/) {
    return ReservaChaves("OKA_EMP_TESPETACULODESPINGRESSO", prEmpresa, 1);
  }
  int GetOrdem_OKA_EMP_TESPETACULODESPRECEITAS(int prEmpresa, int /*prChave*/, int /*prOrdem*/) {
    return ReservaChaves("OKA_EMP_TESPETACULODESPRECEITAS", prEmpresa, 1);
  }
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TPLANOCPRBREINF, "OKA_BASE_TPLANOCPRBREINF")
  KVT_METODO_CHAVE_BASE(GetChave_OKA_BASE_TCONFAJUCPRBREINF, "OKA_BASE_TCONFAJUCPRBREINF")
};

class TKVTMetodosClient : public TMetodosClientPadrao {
public:
  using TMetodosClientPadrao::TMetodosClientPadrao;

  // {"PART_VAL": true|false, "COD_UF": state code}. A participant is valid when it is registered
  // (TTERCEIRO) or staged without inconsistency in the import session prSessao (TMP_TTERCEIRO_TEMP);
  // with a CNPJ given, only when the participant carries that CNPJ (compared without punctuation).
  // "COD_UF" is the state of the participant's city, 0 when invalid or unknown.
  std::string GetParticipanteIsValido(int prCodTer, int prSessao, const std::string& prCNPJ);
  // Reads an answer of GetParticipanteIsValido: true only when "PART_VAL" is the boolean true;
  // prCodUF (when given) receives "COD_UF", 0 when absent. Text that is not such an answer raises.
  static bool LeParticipanteValido(const std::string& prResposta, int* prCodUF = nullptr);
  // The registry data of a participant as JSON: "APELIDO", "NOME", "CGCTER" and "NOMCID" (the city's
  // name), each only when the participant has it; {} for a participant not registered.
  std::string GetParticipanteTmp(int prCodTer);
  // The pairs (key, value) of an answer of GetParticipanteTmp, in the answer's order; text that is
  // not such an answer gives none.
  static std::vector<std::pair<std::string, std::string>> LeParticipanteTmp(const std::string& prResposta);

  // Links the staged participants of the import (session prTerminal of TMP_TTERCEIRO_TEMP) to the
  // registered ones by the linking option (BDVINCULOPART): a staged row without BDEDITCHAVE takes the
  // lowest code of a registered participant with the same CNPJ/CPF digits (not empty) and, with
  // option 0, the same state-registration digits (an empty one counting as "ISENTO"); with any other
  // option the CNPJ/CPF alone decides. A row without a match stays new.
  void pVincularParticipante(int prTerminal, int prVinculoPart);

  // Shares the ICMS of each staged ICMS-rate total of the import session over its staged items
  // (SP_ATUALIZAVLRICMS_C425ALIQ); the session number is all the caller sends.
  void AtualizaVlrICMSC425Aliq(int prSessao);

  // A block of posting keys reserved for a company: first key and count.
  struct TBlocoChavesContabeis {
    int Empresa = 0;
    int Primeira = 0;
    int Qtd = 0;
  };
  // Transfer of entries between companies (MetodosTransferencia.cpp), all in one transaction of
  // the connection: SP_TRANSFERENCIA_LAN for the terminal, the two companies, the reference month
  // (YYYYMM) and the kind ("ENT", "SAI" or "SER"; any other raises), then, origin session first,
  // the posting of each session's staged accounting rows (TMP_TLANC_CONTABILIZACAO_TEMP): keys and
  // transactions of each books the rows post in (ReservaLivrosSessao), SP_CONTABILIZAR_LANCAMENTO. A session without staged rows posts nothing. A
  // failure rolls everything back and raises with the database's text. Answers the key blocks
  // reserved, for the caller's key control.
  std::vector<TBlocoChavesContabeis> TransferirLancamentos(int prTerminal, int prCodEmp, int prCodEmpDestino,
                                                           int prReferencia, const std::string& prTipo,
                                                           int prCodUsuario, int prSessaoOrigem,
                                                           int prSessaoDestino);
};

class TImportacaoYKClient : public TMetodosClientPadrao {
public:
  using TMetodosClientPadrao::TMetodosClientPadrao;

  // Cancels and voids the company's exits named by the rows of TMP_OKA_EMP_TCANC_INUT_TEMP of
  // sessions prSessaoLanCanc (access keys) and prSessaoLanInut (model, series, number range): the
  // run's exits of session prSessao take situation 2 or 5; stored ones are staged, with that
  // situation, in the cancellation or voiding session for the confirmation; what names no exit is
  // recorded under prSessao in OKA_INCON_TMOVSAI as 148 (with file and key) or 147 (with file).
  void CancelarInutilizarLancamentos(int prSessao, int prCodEmp, int prSessaoLanCanc, int prSessaoLanInut);

  // Merge of a session's staged observations / complementary information into the registry
  // (MetodosRegistros.cpp): runs SP_INSERT_OR_UPDATE_TOBSERVACAO / SP_INSERT_OR_UPDATE_TCADINFCOM
  // for the session, company and reference; every staged row then holds its registry code in
  // BDEDITCHAVE. The terminal, the hand-edit flag and the registry-import flag change nothing here.
  void AtualizarDados_Observacao(int prSessao, int prTerminal, int prEmpresa, int prReferencia, bool prManual);
  void AtualizarDados_InfComplementar(int prSessao, int prTerminal, int prEmpresa, int prReferencia, bool prManual,
                                      bool prImportarCadastro);

  // Registry codes of the dependents of a session, in the request's order and shape; each register
  // is answered with the registered code, or the text "Null" when none is found.
  // Observations: by code ("TIPOBUSCA_OBS" 0) the staged row of the session with that provisional
  // code, else the registry row of that code; by text (1) the staged row of the session with that
  // text and company, else the registry row of the company (or a shared one) with that text.
  std::string VinculaDadosObservacao(const std::string& prRequisicao);
  // Complementary information: by code ("TIPOBUSCA_INFCOMP" "0") the staged row of the session with
  // that code and company ("COD_EMP"), else the registry row of the company (or a shared one) with
  // that code; by text ("1") likewise by the text. The answer carries "BDORDEMINFCOM" and, when
  // found, "BDDESCINFCOM" (by code: the registered text; by text: the registered code).
  std::string VinculaDadosInformacaoComplementar(const std::string& prRequisicao);

  // The request and answer of those two methods (the JSON stays in MetodosRegistros.cpp).
  // One element of a request: a data-access class ("CLASS_NAME") and its records, each a list of
  // field names and values (a name given twice keeps its first place and its last value).
  struct TElementoVinculoRegistros {
    std::string Classe;
    std::vector<std::vector<std::pair<std::string, std::string>>> Registros;
  };
  // The request object: the members of prAntes (name, JSON text), "Dependentes" (an array of the
  // elements), then the members of prDepois, in that order. A member's text that is not JSON raises.
  static std::string MontaRequisicaoVinculoRegistros(const std::vector<std::pair<std::string, std::string>>& prAntes,
                                                     const std::vector<TElementoVinculoRegistros>& prElementos,
                                                     const std::vector<std::pair<std::string, std::string>>& prDepois);
  // One element of an answer. Values are texts: a string as it is, null as "Null", anything else
  // as its JSON text.
  struct TElementoRespostaVinculo {
    bool TemClasse = false;    // an object with "CLASS_NAME"
    std::string Classe;
    bool TemRegistros = false;  // with a "Registros" array
    std::vector<std::map<std::string, std::string>> Registros;  // its objects, in order
  };
  // The elements of an answer, in order; false (and nothing read) when the text is not a JSON array.
  static bool LeRespostaVinculoRegistros(const std::string& prResposta, std::vector<TElementoRespostaVinculo>& prElementos);

  // Removes the staged hand-edit row of complementary information prOrdemInfCom of an import
  // session (in place of a method that ran a statement sent by the caller).
  void ExcluirInfComplementarTemporaria(int prSessao, int prOrdemInfCom);

  // Server check of the staged machines of a session (MetodosReducaoZ.cpp): replaces the session's
  // rows of OKA_INCON_TCADMAQMRC with one row per problem found. The rules: a machine without a
  // number (801), a machine without a manufacturing series (802), and a machine whose company,
  // number and series equal those of another staged machine of the session with a lower order
  // (803). The terminal and the reference month do not change the rules.
  void SetInconsistenciasMaquinaMRC(int prSessao, int prTerminal, int prReferencia);

  // CST codes (0: none of that kind) and rates learned for one product during an import review.
  struct TCstProdutoImportacao {
    int CodProd = 0;
    int CstIcms = 0, CstIpi = 0, CstPis = 0, CstCofins = 0;
    Currency AliqIcms, AliqIpi, AliqPis, AliqCof, AliqIcmsSt;
  };
  // Product import (MetodosProdutos.cpp): writes the learned CSTs and rates into the product rows
  // staged under the session (TMP_TCADPRO, TMP_TCADPRO_TEMP) and applies them to the product registry
  // (SP_ATUALIZAR_CST_PROD), all in one transaction, in place of a method that ran statements sent
  // by the caller. A failing statement raises with the database's reason and nothing is changed.
  void AtualizarCstProdutos(int prSessao, const std::vector<TCstProdutoImportacao>& prProdutos);
};

class TContabilidadeMetodosClient : public TMetodosClientPadrao {
public:
  using TMetodosClientPadrao::TMetodosClientPadrao;

  // prQtd accounting transaction numbers of the head office; the highest of the block.
  int GetTransacaoContabil(int prMatriz, int prQtd);
  // prQtd accounting posting keys of the company; the highest of the block. The call-stack text is
  // a diagnostic of the caller and is not used.
  int GetChaveLancamentoContabil(int prEmpresa, int prQtd, const std::string& prPilha = "");

  // Reservations of the staged accounting rows of session prSessao (TMP_TLANC_CONTABILIZACAO_TEMP),
  // one per books the rows post in (a row's SCP company when it has one, otherwise its company):
  // a block of posting keys of those books and a block of transactions, one per company and entry.
  // Script: the statements that hand them to the posting of the session (reservation rows of
  // TMP_TLANC_CONTAB_CODEMPSCP_TEMP, read by SP_CONTABILIZAR_LANCAMENTO); Blocos: the key blocks,
  // for the caller's key control. A session without staged rows reserves nothing.
  struct TReservaLivros {
    std::vector<std::string> Script;
    std::vector<TKVTMetodosClient::TBlocoChavesContabeis> Blocos;
  };
  TReservaLivros ReservaLivrosSessao(int prSessao);
};

// Key methods of the payroll product's notes: (company, count) -> the highest key of a new block
// of count keys. The block lies above every stored key of the table (of every company).
class TFolhaMetodosClient : public TMetodosClientPadrao {
public:
  using TMetodosClientPadrao::TMetodosClientPadrao;

  // Commercialisation notes of rural production (outgoing entries).
  int GetChave_HDW_EMP_TCOMERCNFPRODRURAL(int prEmpresa, int prQtd) {
    return ReservaChaves("HDW_EMP_TCOMERCNFPRODRURAL", prEmpresa, prQtd);
  }
  // Rural-producer notes (incoming entries).
  int GetChave_HDWF_EMP_TNFPRODRURAL(int prEmpresa, int prQtd) {
    return ReservaChaves("HDWF_EMP_TNFPRODRURAL", prEmpresa, prQtd);
  }
  // Contributory notes (INSS withheld on services).
  int GetChave_HDWF_EMP_TNFCONT(int prEmpresa, int prQtd) { return ReservaChaves("HDWF_EMP_TNFCONT", prEmpresa, prQtd); }
  // INSS notes of outgoing entries (their links TOL_OKA_EMP_TSAIINSS).
  int GetChave_HDWF_EMP_TNOTASFISCAIS(int prEmpresa, int prQtd) {
    return ReservaChaves("HDWF_EMP_TNOTASFISCAIS", prEmpresa, prQtd);
  }
};

class TDataSnapUtil {
public:
  // A proxy of class T over the connection (nullptr: the live one).
  template <class T>
  static std::unique_ptr<T> CriaMetodosClient(TConexaoBanco* prConexao, bool /*prFlag*/ = false) {
    return std::make_unique<T>(prConexao);
  }
};

}  // namespace escrita
