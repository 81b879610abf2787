#pragma once
// The two bases of the plan-script builders: the inputs of a plan run that every builder holds
// (plan rows, selection, key range, statement buffer, screen filters) and the insert defaults of
// the action expressions. A builder only appends statement text; it runs nothing that changes data.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/uYKTypes.h"
#include "plans/scripts/Filtro.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TOKA_BASE_TPLANOACOESTROCA;
class TInconsistencias_KVT;
class TEdit_Date_Padrao_KVT;
class TStringListSQL;
class TFiltrosTelaTroca;
class TOKA_INT_TSPED_PIS_COFINSMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TParametroFiltroTroca;
class TNaturezaOperacaoMGR;
class TCADPRO_VINCMGR;
class TNCMMGR;
class TStringList;

// A builder input: the field F<Nome> and its setter Set<Nome>, which only stores the value.
// Expressions are SQL value texts the plan manager resolved for the row (empty: column untouched).
#define TROCA_EXPRESSAO(Nome) \
  TTextoSQL F##Nome;          \
  void Set##Nome(const TTextoSQL& prValor) { F##Nome = prValor; }
#define TROCA_CAMPO(Tipo, Nome) \
  Tipo F##Nome{};               \
  void Set##Nome(Tipo prValor) { F##Nome = std::move(prValor); }

// Insert defaults of the action expressions: a code or nature not given, a rate of zero, an amount
// of zero.
TTextoSQL SqlTrocaNulo();         // null
TTextoSQL SqlTrocaAliquotaZero();  // cast(0 as numeric(15,4))
TTextoSQL SqlTrocaValorZero();     // cast(0 as numeric(15,2))

// The inputs of a plan run that both bases hold, each set once by the plan manager through a setter
// that only stores it. Every reference is handed and never freed by a builder.
struct TEntradasPlanoTroca {
  void SetSqlConsulta(const TTextoSQL& prValor) { FSqlConsulta = prValor; }
  void SetDAOAcoesExistentes(TOKA_BASE_TPLANOACOESTROCA* prValor) { FDAOAcoesExistentes = prValor; }
  void SetInconsistencias(TInconsistencias_KVT* prValor) { FInconsistencias = prValor; }
  void SetDataIni(TEdit_Date_Padrao_KVT* prValor) { FDataIni = prValor; }
  void SetDataFin(TEdit_Date_Padrao_KVT* prValor) { FDataFin = prValor; }
  void SetSLSql(TStringListSQL* prValor) { FSLSql = prValor; }
  void SetTipoLan(TTipoLancTroca prValor) { FTipoLan = prValor; }
  void SetDAOSqlLancamentos(TDAOFactory* prValor) { FDAOSqlLancamentos = prValor; }
  void SetChaveMin(int prValor) { FChaveMin = prValor; }
  void SetChaveMax(int prValor) { FChaveMax = prValor; }
  void SetFiltrosTelaTroca(TFiltrosTelaTroca* prValor) { FFiltrosTelaTroca = prValor; }

  // The selected entries of the current entry's company (alias lan) within the key range; for a
  // plan row of services issued or received, only the entries of that side.
  std::string GetSQLConsultaFiltrada() const;
  // The nature filter code: the screen's nature edit when it holds text (0 when that text is not
  // a number), otherwise the plan row's nature when above 0, otherwise 0.
  int GetCFOPFiltro() const;
  // The classifications of the plan row's nature list (empty without a plan row or a list).
  std::string GetCFOPFiltroF11() const;
  // The nature condition on prApelidoItem.bdcodnat (" and "-prefixed when prAnd): with prCfop, every
  // nature of the same CFOP classification as prCfop (prCfop alone when it has none); with 0, the
  // natures listed on the plan row (empty without a plan row). The classification is read by the
  // statement itself, so the text depends on no registry position; prDao is accepted for the
  // builders that hold one.
  std::string GetSQLCFOPFiltroF11(int prCfop, TNaturezaOperacaoMGR* prDao, const std::string& prApelidoItem,
                                  bool prAnd) const;
  // The participant-kind condition of the plan row over alias ter (the participant table joined to
  // the entry): a legal person (kind 1) has a CNPJ of 14 digits, a natural person (kind 2) a CPF of
  // 11, however the registry writes them; any other kind, with the row's participant list as its
  // filter, the participants of that list. Empty when the row sets neither.
  std::string GetSQLTERFiltroF11() const;
  // The participant joins a statement over entry alias prApelido needs: the participant table as ter
  // when GetSQLTERFiltroF11 is not empty, the participants chosen on the screen when the run has
  // them (empty otherwise).
  std::string GetJoinsParticipante(const std::string& prApelido) const;
  // The join of the machine (alias maq) of the Reducao Z reading prApelido when the plan row filters
  // by species or series, comparing the current reading's (prParametro) upper-cased; empty otherwise.
  TTextoSQL GetJuncaoMaquinaRedZ(TTextoSQL::TTrecho prApelido, const TParametroFiltroTroca* prParametro) const;
  // "(alias.bdCONDPGTO = condition) ", " and "-prefixed when prAnd.
  static std::string GetWhereCondPgto(const std::string& prApelido, int prCondPgto, bool prAnd);
  // Whether the run's collector holds an error, a warning or an informative item.
  bool GetExisteInconsistencia() const;

  TTextoSQL FSqlConsulta;                                     // the entries chosen on the plan screen
  TOKA_BASE_TPLANOACOESTROCA* FDAOAcoesExistentes = nullptr;  // on the plan row being applied
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;  // period start edit
  TEdit_Date_Padrao_KVT* FDataFin = nullptr;  // period end edit
  TStringListSQL* FSLSql = nullptr;           // the statement buffer all builders share
  TTipoLancTroca FTipoLan = tltAmbos;
  TDAOFactory* FDAOSqlLancamentos = nullptr;  // the current entry (its bdcodemp is the company)
  int FChaveMin = 0;                          // key range of the selection
  int FChaveMax = 0;
  TFiltrosTelaTroca* FFiltrosTelaTroca = nullptr;  // the screen's check boxes and nature edit
};

// Base of the component builders (header, product lines, SPED rows, Simples Nacional bases, F500,
// withholdings, M220/M620). The filter object, created by the descendants that use one, is the
// builder's own.
class TDadosScriptPadrao : public TComponent, public TEntradasPlanoTroca {
  KVT_CLASS(TDadosScriptPadrao, TComponent)

public:
  explicit TDadosScriptPadrao(TComponent* prOwner);
  ~TDadosScriptPadrao() override;

  // The filter object, nullptr until a descendant creates one.
  TFiltro* Filtro() const { return FFiltro.get(); }

  // The key-range condition on prCampoChave (prefixed by prApel when given); empty unless both
  // keys are above 0. prIgnoraComentario changes nothing.
  std::string GetWhereChaveBetween(const std::string& prApel, const std::string& prCampoChave,
                                   bool prIgnoraComentario = false) const;

  std::unique_ptr<TFiltro> FFiltro;                    // owned
  TOKA_INT_TSPED_PIS_COFINSMGR* FDAOIntEmp = nullptr;  // handed, never freed here

protected:
  // A new, empty filter object in place of the previous one.
  void NovoFiltro() { FFiltro = std::make_unique<TFiltro>(); }
  // Starts the expressions of a row: codes "null", rates and amounts zero for an insert
  // (prInsert), all empty for an update.
  static void IniciaExpressoes(bool prInsert, std::initializer_list<TTextoSQL*> prCodigos,
                               std::initializer_list<TTextoSQL*> prAliquotas,
                               std::initializer_list<TTextoSQL*> prValores);
};

// Base of the data-access builders (item lines and the Redução Z family): an SQL-only object of the
// framework ("dmKVTConsulta", "TBSQL", "TSQL") whose Inicializa runs at creation.
class TDadosScriptPadrao_DAOFactory : public TDAOFactory, public TEntradasPlanoTroca {
  KVT_CLASS(TDadosScriptPadrao_DAOFactory, TDAOFactory)

public:
  TDadosScriptPadrao_DAOFactory(TComponent* prOwner, const std::string& prDataModule, const std::string& prDataSet,
                                const std::string& prTable, int prTipoBanco, TTypePost prTypePost,
                                const std::string& prOrderField)
      : TDAOFactory(prOwner, prDataModule, prDataSet, prTable, prTipoBanco, prTypePost, prOrderField) {}
  ~TDadosScriptPadrao_DAOFactory() override;

  // Forgets every run input, then the framework's initialisation.
  bool Inicializa() override;

  void SetSLSql_BeforePreContab(TStringListSQL* prValor) { FSLSql_BeforePreContab = prValor; }

  // The key-range condition on BDCHAVE (prefixed by prApel when given); empty unless both keys are
  // above 0. prIgnoraComentario changes nothing.
  std::string GetWhereChaveBetween(const std::string& prApel, bool prIgnoraComentario = false) const;

  // The items of the automatic cost-centre plan of the plan row: a condition over alias MOV of
  // prTableNameItens (the item table of the kind, or the Reducao Z by-CFOP rows) selecting the
  // lines of the selected entries of the company, within the key range, that the row's filters
  // reach through alias prPrefixoItens: participant, final consumer, payment condition, species,
  // series, nature (prCodNat, decimal digits, in place of the filter's nature when given), ICMS rate
  // (of the line, or for entries and exits of one of its several rates in prTableNameMovProd) and
  // prWhereSql (the screen's selection over lanfil; Reducao Z names REDZ, C470 and VARCFOP). Each
  // line is tied to its own filter test, so another item of the same entry is never selected.
  // prParametroTroca and prDAONatOpe are accepted for the callers that hold them; the condition
  // depends on the plan row only.
  std::string GetWherePlanoCCAutomatico(const std::string& prTableNameItens, const std::string& prTableNameMovProd,
                                        const TTextoSQL& prWhereSql, const std::string& prCodNat,
                                        const std::string& prPrefixoItens, TParametroFiltroTroca* prParametroTroca,
                                        TNaturezaOperacaoMGR* prDAONatOpe) const;

  // The company's automatic cost-centre plan applied again, for movement prMov ("ENT", "SAI", "SER"
  // or "REDZ"), to the lines the current row reaches. Appends to prLista, as two statements: an
  // INSERT ... SELECT putting the keys of those lines (company, entry, order; BDORDEMVARCFOP for
  // the Reducao Z by-CFOP rows) into the run's connection-private TMP_OKA_EMP_TPLANOCCAUTO_CHAVES,
  // from the condition of GetWherePlanoCCAutomatico over prTableNameItens (the other arguments as
  // there), and the call of SP_APLICA_PLANO_CC_AUTO with typed values only (movement, company,
  // reference: the period start's month, else the workstation's) over those keys, which replaces
  // each line's cost-centre lines (emptying them when no key applies) and leaves its log lines in
  // TMP_OKA_EMP_TPLANOCCAUTO_LOG. When prOwner is a period run it is told the plan may be applied
  // and handed the same INSERT over the lines as they stand before its script, for its question.
  // Nothing runs here.
  void SetScriptPlanoCCAutoLinhas(TComponent* prOwner, TStringList* prLista, const std::string& prMov,
                                  const std::string& prTableNameItens, const std::string& prTableNameMovProd,
                                  const TTextoSQL& prWhereSql, const std::string& prCodNat,
                                  const std::string& prPrefixoItens, TNaturezaOperacaoMGR* prDAONatOpe);
  // Puts the last call SetScriptPlanoCCAutoLinhas appended back at the end of prLista, after what
  // the row appended since (the header's payment condition the plan reads).
  void MovePlanoCCAutoParaOFim(TStringList* prLista) const;

  TStringListSQL* FSLSql_BeforePreContab = nullptr;  // handed: statements run before pre-accounting
  std::string FScriptPlanoCCAuto;                    // the last call of the automatic cost-centre plan
};

}  // namespace escrita
