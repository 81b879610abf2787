#pragma once
// The framework's incremental search list, headless: the list a code-search edit opens under itself
// while the user types. The edit sets it up (a table text, the listed fields, callbacks for extra
// conditions and joins, a spelled query) and passes it every key; the list composes its statement
// from that set-up and the typed text and runs it, so what a list offers is read from its rows.
//
// The statement: "select [first LimiteBusca] <fields> from <table text> <joins> where 1 = 1", then,
// in this order, the reference callback's text as a condition (see SetOnGetReferencia), the match of
// the typed text, the fixed condition WhereEmp, the where callback's text (which brings its own
// connective) and the masters' conditions; ordered by the returned field. A list with a spelled
// query runs that query's statement instead (an empty one lists nothing).
//
// The typed text matches the returned field when it is all digits (the codes that begin with it),
// otherwise the first listed text field (link type 8) that begins with it, letter case ignored. It
// enters the statement only as a quoted literal.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/kvt/controles/EditsMaster.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;
class TSQLMGR;

// One listed field: its name (may carry the table alias), column title, whether its value becomes
// the edit's code, the link type (1 code, 4 date, 8 text, 12 CNPJ), width in pixels, hidden.
class TSearchField {
public:
  void SetFieldName(const std::string& prNome) { FieldName = prNome; }
  void SetTitle(const std::string& prTitulo) { Title = prTitulo; }
  void SetFieldReturn(bool prValor) { FieldReturn = prValor; }
  void SetTypeField(int prTipo) { TypeField = prTipo; }
  void SetWidth(int prLargura) { Width = prLargura; }
  void SetInvisible(bool prValor) { Invisible = prValor; }

  std::string FieldName;
  std::string Title;
  bool FieldReturn = false;
  int TypeField = 0;
  int Width = 0;
  bool Invisible = false;
};

// A text asked of the owner of the list each time the list composes its statement.
using TSearchTexto = std::function<std::string()>;
// The spelled query: the complete statement for the typed text and the reference.
using TConsultaSoletrada = std::function<std::string(const std::string& prDigitado, const std::string& prReferencia)>;

class TSearchComponent : public TComponent {
  KVT_CLASS(TSearchComponent, TComponent)

public:
  explicit TSearchComponent(TComponent* prOwner);
  ~TSearchComponent() override;

  // ---- set-up ----
  const std::string& TableName() const { return FTableName; }
  void SetTableName(const std::string& prTabela) { FTableName = prTabela; }
  TSearchField& Add();
  const std::vector<TSearchField>& Fields() const { return FFields; }
  TSearchField& Field(int prIndex) { return FFields.at(static_cast<size_t>(prIndex)); }

  void SetOnGetWhere(TSearchTexto prEvento) { FOnGetWhere = std::move(prEvento); }
  void SetOnGetJoins(TSearchTexto prEvento) { FOnGetJoins = std::move(prEvento); }
  // The reference callback. A spelled query receives its answer as the reference; a list without
  // a spelled query takes a non-empty answer as a condition of its where clause (the auxiliary
  // select of account lists).
  void SetOnGetReferencia(TSearchTexto prEvento) { FOnGetReferencia = std::move(prEvento); }
  bool TemOnGetReferencia() const { return static_cast<bool>(FOnGetReferencia); }
  std::string GetReferencia() const { return FOnGetReferencia ? FOnGetReferencia() : std::string(); }
  void SetConsultaSoletrada(TConsultaSoletrada prConsulta) { FConsultaSoletrada = std::move(prConsulta); }
  bool TemConsultaSoletrada() const { return static_cast<bool>(FConsultaSoletrada); }

  void SetSelecionaUltimoRegistroSearch(bool prValor) { FSelecionaUltimoRegistro = prValor; }
  bool SelecionaUltimoRegistroSearch() const { return FSelecionaUltimoRegistro; }
  int LimiteBusca = 0;  // 0: no limit
  bool UseTimer = false;
  std::string WhereEmp;  // a fixed condition (program text)

  // ---- masters: the controls whose values the list follows ----
  void addMaster(const TCollectionItemsMultMaster& prItem) { FMasters.Add(prItem.EditMaster) = prItem; }
  void clearMasters() { FMasters.Clear(); }
  void RemoveMaster(const TControl* prControl) { FMasters.Remove(prControl); }
  const TEditsMaster& Masters() const { return FMasters; }

  // ---- use ----
  // A key from the edit: printable characters extend the typed text, Backspace takes its last
  // character back, Escape empties it; every key is kept in order (TeclasRecebidas).
  void Execute(TComponent* prSender, uint16_t prKey);
  const std::vector<uint16_t>& TeclasRecebidas() const { return FTeclas; }
  const std::string& TextoDigitado() const { return FDigitado; }
  void SetTextoDigitado(const std::string& prTexto) { FDigitado = prTexto; }

  // The statement for the typed text (empty: nothing to list).
  std::string GetSQL(const std::string& prDigitado);
  // The statement as composed so far while GetSQL runs the where callback (before its text).
  const std::string& SQLAtual() const { return FSQLAtual; }
  // Runs the statement for the typed text and answers the rows (an object owned by the list; no
  // rows for an empty statement). Database errors are raised.
  TDAOFactory* Pesquisa(const std::string& prDigitado);

private:
  std::string FTableName;
  std::vector<TSearchField> FFields;
  TSearchTexto FOnGetWhere;
  TSearchTexto FOnGetJoins;
  TSearchTexto FOnGetReferencia;
  TConsultaSoletrada FConsultaSoletrada;
  bool FSelecionaUltimoRegistro = false;
  TEditsMaster FMasters;
  std::vector<uint16_t> FTeclas;
  std::string FDigitado;
  std::string FSQLAtual;
  TSQLMGR* FResultado = nullptr;  // owned as a component of the list
};

}  // namespace escrita
