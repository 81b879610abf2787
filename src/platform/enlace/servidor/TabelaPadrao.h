#pragma once
// The pattern of the table classes: a column class T + table derived from TDAOFactory (or from a
// family base) with one getter and one setter per column named Get/Set + the column less its "BD"
// prefix, and a manager class (+ "MGR") made by a static CreateMgr.
//
// A column is declared in one line:
//   KVT_COLUNA_INTEGER(CODEMP)      int GetCODEMP() / void SetCODEMP(int)           on BDCODEMP
//   KVT_COLUNA_STRING(ESPECIE)      std::string / const std::string&
//   KVT_COLUNA_DATA(DATAEMISSAO)    TDateTime
//   KVT_COLUNA_CURRENCY(VALORNOTA)  Currency
//   KVT_COLUNA_FLOAT(PERCISS)       double
//   KVT_COLUNA_BOOLEAN(OPINTERNA)   bool
//   KVT_COLUNA_VARIANT(NUMDOCINI)   Variant (Null for an empty field; Null empties it)
// and, where an accessor is spelled otherwise, with its own names:
//   KVT_COLUNA_NOMES(STRING, GetSerie, SetSERIE, "BDSERIE")
// Getters of an empty field answer the type's empty value (0, "", date 0, false).
//
// CreateMgr bodies build the binding with LigacaoTabela and construct through CriaMgrTabela.

#include <memory>
#include <string>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

// ---- accessors ---------------------------------------------------------------------------------

#define KVT_GET_INTEGER(G, C) int G() { return FieldByName(C).AsInteger(); }
#define KVT_SET_INTEGER(S, C) void S(int prValor) { FieldByName(C).SetAsInteger(prValor); }
#define KVT_GET_STRING(G, C) std::string G() { return FieldByName(C).AsString(); }
#define KVT_SET_STRING(S, C) void S(const std::string& prValor) { FieldByName(C).SetAsString(prValor); }
#define KVT_GET_DATA(G, C) ::escrita::TDateTime G() { return FieldByName(C).AsDateTime(); }
#define KVT_SET_DATA(S, C) void S(::escrita::TDateTime prValor) { FieldByName(C).SetAsDateTime(prValor); }
#define KVT_GET_CURRENCY(G, C) ::escrita::Currency G() { return FieldByName(C).AsCurrency(); }
#define KVT_SET_CURRENCY(S, C) void S(::escrita::Currency prValor) { FieldByName(C).SetAsCurrency(prValor); }
#define KVT_GET_FLOAT(G, C) double G() { return FieldByName(C).AsFloat(); }
#define KVT_SET_FLOAT(S, C) void S(double prValor) { FieldByName(C).SetAsFloat(prValor); }
#define KVT_GET_BOOLEAN(G, C) bool G() { return FieldByName(C).AsBoolean(); }
#define KVT_SET_BOOLEAN(S, C) void S(bool prValor) { FieldByName(C).SetAsBoolean(prValor); }
#define KVT_GET_VARIANT(G, C) ::escrita::Variant G() { return FieldByName(C).AsVariant(); }
#define KVT_SET_VARIANT(S, C) void S(const ::escrita::Variant& prValor) { FieldByName(C).SetAsVariant(prValor); }

// A column with accessors of its own names (Tipo: INTEGER, STRING, DATA, CURRENCY, FLOAT, BOOLEAN, VARIANT).
#define KVT_COLUNA_NOMES(Tipo, Getter, Setter, Campo) KVT_GET_##Tipo(Getter, Campo) KVT_SET_##Tipo(Setter, Campo)

#define KVT_COLUNA_INTEGER(Col) KVT_COLUNA_NOMES(INTEGER, Get##Col, Set##Col, "BD" #Col)
#define KVT_COLUNA_STRING(Col) KVT_COLUNA_NOMES(STRING, Get##Col, Set##Col, "BD" #Col)
#define KVT_COLUNA_DATA(Col) KVT_COLUNA_NOMES(DATA, Get##Col, Set##Col, "BD" #Col)
#define KVT_COLUNA_CURRENCY(Col) KVT_COLUNA_NOMES(CURRENCY, Get##Col, Set##Col, "BD" #Col)
#define KVT_COLUNA_FLOAT(Col) KVT_COLUNA_NOMES(FLOAT, Get##Col, Set##Col, "BD" #Col)
#define KVT_COLUNA_BOOLEAN(Col) KVT_COLUNA_NOMES(BOOLEAN, Get##Col, Set##Col, "BD" #Col)
#define KVT_COLUNA_VARIANT(Col) KVT_COLUNA_NOMES(VARIANT, Get##Col, Set##Col, "BD" #Col)

// The constructor of a table class: the one of its base (data module, dataset, table, database
// type, post mode, order field).
#define KVT_CONSTRUTOR_TABELA(Base) using Base::Base;

// ---- binding -----------------------------------------------------------------------------------

struct TLigacaoTabela {
  std::string DataModule;
  std::string DataSet;
  std::string Tabela;  // physical table, or its session table in huge-file mode
  TTypePost TypePost = tpTable;
  std::string OrderField;
  bool HugeFile = false;
  int Pacote = 0;
};

// "dmYKEmpresaCadastro"/"dmYKEmpresaConsulta" for per-company tables (OKA_EMP_, OKA_INT_,
// TOL_OKA_), "dmYKCadastro"/"dmYKConsulta" for shared ones (OKA_BASE_, OKA_ESTADOS_, OKA_TABELAS_
// and the others).
std::string DataModuleDaTabela(const std::string& prTabela, bool prCad);

// The binding CreateMgr passes to the constructor:
// - data module by prCad and the table's prefix;
// - dataset prDataSet, or "tb" + table;
// - table: "TMP_" + table + "_TEMP" when prIntegracao and prHugeFile, else the table;
// - post mode: tpIntegracao with prIntegracao (never with an order field), else tpMemory when an
//   order field is given, else tpTable;
// - with prIntegracao and prHugeFile, the rows are flushed in packets of prPacote.
TLigacaoTabela LigacaoTabela(const std::string& prTabela, bool prCad, bool prIntegracao = false, bool prHugeFile = false,
                             const std::string& prOrderField = "", const std::string& prDataSet = "",
                             int prPacote = 2000);

// Constructs a table class over the binding, calls its Inicializa and configures huge-file mode.
template <class T>
T* CriaMgrTabela(TComponent* prOwner, const TLigacaoTabela& prLigacao) {
  T* w = TDAOFactory::CriaDAO<T>(prOwner, prLigacao.DataModule, prLigacao.DataSet, prLigacao.Tabela, 0,
                                 prLigacao.TypePost, prLigacao.OrderField);
  if (prLigacao.HugeFile && prLigacao.TypePost == tpIntegracao) w->ConfiguraHugeFileForTpIntegracao(prLigacao.Pacote);
  return w;
}

// Keys of the object's table from the application server, over the object's connection:
// (company, current key or 0, count) -> the highest key of the reserved block.
int GetChaveServidorTabela(TDAOFactory& prDAO, int prEmpresa, int prChave, int prQtd);

}  // namespace escrita
