#pragma once
// Manager base of goods entries and exits: the header checks goods documents share, the query of
// the inconsistencies of an import session, the pending status of SPED imports whose C190 totals
// do not match, the transport-document test and the reset of the document values.

#include <functional>
#include <map>
#include <string>

#include "entries/headers/uLancamentoEntSaiDB.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// The kind of import (BDCODTIPO) of the documents read from a Sintegra file.
inline constexpr int cTipoImportacaoSintegra = 105;

class TOKA_EMP_TMOVTELCONVPADRAOMGR;
class TChaveNFE;

class TLancamentoEntSaiMGR : public TLancamentoEntSai {
  KVT_CLASS(TLancamentoEntSaiMGR, TLancamentoEntSai)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEntSai)

  KVT_COLUNA_INTEGER(CODEMPREENDIMENTO)

  // ---- virtual operations added ------------------------------------------------------------
  virtual void AjustaCidadeLancamento(int prCodCid);
  // Whether the document was issued by the participant (base: false).
  virtual bool LancarNFeTerceiro();
  // BDVALORNOTA and BDDESCONTONOTA of the current row become 0.
  virtual void ZeraValores();

  // Whether the review's check of the session's staged documents also gives each header and item
  // line the checks a document held in memory gets, in the same order (off: the session's own
  // checks alone, as the importers that stage documents have them).
  void SetChecaCabecalhosSessao(bool prValor) { FChecaCabecalhosSessao = prValor; }

  // ---- overrides ---------------------------------------------------------------------------
  bool Inicializa() override;
  bool getNotaCancelada() override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  std::string GetSQLInconsistencias() override;
  std::string fGetSQLInconsistencias(int prSessao, int prEmpresa, TComponent* prOwner) override;

  static std::string ZeraValoresSQL() { return " BDVALORNOTA = 0, BDDESCONTONOTA = 0 "; }
  // Transport documents: models 7 to 13, 57, 63 or 67 with a nature classification holding ".350"
  // in its characters 2 to 5, or ".200.206" or ".900.932" in its characters 2 to 9.
  static bool LancTransporte(int prTipoMovimento, int prModelo, const std::string& prClassificacao);
  // Status "pending" (3) for the headers whose items do not add up to their C190 total.
  void SetPendenciaImpSpedC190();

  // A manager of this class bound read-only to the document-situation table OKA_BASE_TTABSITNF.
  static TLancamentoEntSaiMGR* CreateMgrSituacaoNF(TComponent* prOwner);
  void GetSituacaoNF();
  // Description of a situation code ("" when the table does not hold it).
  std::string GetDescSituacao(const std::string& prCodigo);

  // Copies the rows of another manager of the same table, and of its children into this manager's
  // children of the same tables; this manager then works on rows in memory and ends on its first
  // row, in edit. A key above 0 (this manager's current one, or prChave for children) replaces
  // the copied BDCHAVE.
  void CarregaCampos(TDAOFactory* prDao);
  // Shows the current row in the screen's fields: the field container of the owner named as this
  // manager's (GetFieldsContainerName) loads them; nothing without such a container.
  void CarregaCampos();
  // Access-key parts of a model 55 entry without key: year and month of issue, state and CNPJ of
  // the issuer (the participant when it issued the document, else the company of prDadosEmpresa),
  // model, series and first number. The key object is cleared first.
  static void SugereNFeImportacao(TDAOFactory* prDadosEmpresa, TLancamentoEntSaiMGR* prLancamento,
                                  TChaveNFE* prChave);

  // Totals screens over the query the manager was opened with.
  void ChamaTelaTotaisPorEstado();
  void ChamaTelaTotaisPorNatureza();
  void ChamaTelaTotaisPorProdutoNCM();
  void ChamaTelaTotaisPorTerceiro();

  // ---- consultations and totals of the entry screens ---------------------------------------
  // Source of the totals: the kind's header table, or the list query prSubSelect in parentheses;
  // "first 99" is removed either way, so that totals cover every entry the list selects.
  std::string GetSubSelect(const std::string& prSubSelect);
  // Totals by nature, state, participant and NCM of the entries of prSQLConsulta (not cancelled),
  // for the company condition and the period (month 0: January to December of prAno). Nothing is
  // opened. Entry-level rows (withholdings, C100, D100) are joined on the first item line only.
  std::string GetConsultaTotalLanNatureza(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                          const std::string& prSQLConsulta) override;
  std::string GetConsultaTotalLanEstado(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                        const std::string& prSQLConsulta) override;
  std::string GetConsultaTotalLanTerceiro(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                          const std::string& prSQLConsulta) override;
  std::string GetConsultaTotalLanProdutosNCM(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                             const std::string& prSQLConsulta) override;
  // The last list query (the CFOP segregation screen reads it).
  void SetSQLSegregacaoCFOP(const std::string& prSQL) { FSQLSegregacaoCFOP = prSQL; }
  const std::string& GetSQLSegregacaoCFOP() const { return FSQLSegregacaoCFOP; }

  void SetDaoComunicacaoTele(TOKA_EMP_TMOVTELCONVPADRAOMGR* prDao) { FDaoComunicacaoTele = prDao; }
  TOKA_EMP_TMOVTELCONVPADRAOMGR* GetDaoComunicacaoTele() const { return FDaoComunicacaoTele; }
  void SetImportouComSucesso(bool prValor) { FImportouComSucesso = prValor; }
  bool GetImportouComSucesso() const { return FImportouComSucesso; }
  void SetDaoCancelamentoInutilizacao(bool prValor) { FDaoCancelamentoInutilizacao = prValor; }
  bool GetDaoCancelamentoInutilizacao() const { return FDaoCancelamentoInutilizacao; }

protected:
  // The F9 search of the entry list (alias "ent" or "sai" of the kind): a participant-name search
  // turns the list's participant join into an inner join filtered by the name; a date column is
  // compared as ddmmyyyy; any other column by its upper-cased text. The typed text is a quoted
  // literal; the column must be a plain SQL name.
  static std::string MontaSQLConsultaF9(const std::string& prAlias, const std::string& prFiltroDigitou,
                                        bool prFiltraPeloMeio, const std::string& prFiltraFieldName,
                                        const std::string& prSelect);
  // The list query of the kind: the headers selected by prWhere (the screen's where clause) with
  // participant, users, model, origin types, SPED values, withholdings, deductions, currency and
  // natures of income; markers where the F9 search and the plans rewrite the text.
  std::string MontaSQLConsultaLista(const TTextoSQL& prWhere);
  // The export list of the kind (exits: only models 1 and 55 of foreign participants).
  std::string MontaSQLConsultaExportacao(const TTextoSQL& prWhere);
  bool IsSaida() { return InheritsFrom("TLancamentoSaidaMGR"); }
  void ChamaTelaTotais(const std::string& prTela);
  // Item checks shared by incoming entries and exits: the direction of each line's nature against
  // the states of company and participant (with the import option that fixes its first digit), the
  // existing note and the header without lines.
  void ChecaItensMercadorias(TInconsistencias_KVT* prLista, bool prEntrada);
  // The goods header's own checks, for a header held in memory and for a staged one alike (key
  // prChave, findings on prPK with the document key prDoc): document numbers zero, reversed or not
  // given, the participant not given (prCodTer 0), and the access key of a model 55 note (absent
  // only for a Sintegra file's note, prCodTipo) or of a transport document, when the company has
  // an ICMS SPED configuration (prComSped, asked only then) and the document is not cancelled.
  static void ChecaDocumento(TInconsistencias_KVT* prLista, const TListaPK& prPK, const std::string& prDoc, int prChave,
                             const Variant& prNumIni, const Variant& prNumFim, int64_t prCodTer, int prModelo,
                             int prCodSit, const std::string& prChaveNFe, const Variant& prCodTipo,
                             const std::function<bool()>& prComSped);
  // The rule of an item line's nature of operation against the states of company and participant,
  // shared by the check of rows in memory and the check of staged rows: the first digit expected for
  // the direction (prExterior: the participant's state "EX"), the lines that escape it (a CFOP the
  // run allowed, transport documents by the nature's classification, returns of goods, consumer
  // documents of exits), the move to the expected digit when the company's actions say so
  // (prAjusta; prAjustada gets the nature), else a foreign participant's line of the direction
  // passes and any other is invalid. prClassificacao is asked only when needed.
  enum class TNaturezaItem { Aceita, Ajustada, Invalida };
  static TNaturezaItem ConfereNaturezaItem(bool prEntrada, bool prExterior, bool prMesmaUF, int prModelo,
                                           const std::string& prCodNat, bool prPodeCFOP,
                                           const std::function<std::string()>& prClassificacao, bool prAjusta,
                                           std::string& prAjustada);
  // "Item do lançamento de entrada: chave 'K', ordem 'N' com natureza de operação inválida!"
  static std::string MensagemNaturezaInvalida(bool prEntrada, int prChave, int prOrdem);
  // Tells the item manager whether the current header produced inconsistencies.
  void InformaInconsistenciaItens(TInconsistencias_KVT* prLista);
  // Whether the company of the current row has an ICMS SPED configuration.
  bool EmpresaComConfiguracaoICMSSped();
  // The same for company prEmp of a staged document, read once per company.
  bool EmpresaComConfiguracaoICMSSped(int prEmp);
  // The staged item line (prEmp, prChave, prOrdem) of the session in prTabelaItens takes the nature
  // prNatureza (the expected digit the company's actions move a line to); not a number: unchanged.
  void AjustaNaturezaSessao(const char* prTabelaItens, int prEmp, int prChave, int prOrdem,
                            const std::string& prNatureza);

  TOKA_EMP_TMOVTELCONVPADRAOMGR* FDaoComunicacaoTele = nullptr;  // handed, not owned
  bool FChecaCabecalhosSessao = false;
  std::map<int, bool> FConfiguracaoSpedEmpresas;
  bool FImportouComSucesso = true;
  bool FDaoCancelamentoInutilizacao = false;
  std::string FSQLSegregacaoCFOP;

private:
  enum TTipoTotalLan : int { ttNatureza, ttEstado, ttTerceiro, ttNCM };
  std::string MontaConsultaTotal(TTipoTotalLan prTipo, const TTextoSQL& prEmpresa, int prMes, int prAno,
                                 const std::string& prSQLConsulta);
};

}  // namespace escrita
