#pragma once
// The framework's export-file generator: fixed-width records laid out from a field list.
//
// Two ways of laying out records share it:
// - a layout of records with value functions (SetLeiaute, Executa): each record's fields read the
//   values the caller computes, row by row of the record's own walk; the file is saved whole;
// - field lists over in-memory datasets (Exportar): a header record, the group headers (one
//   record per group header for each row of the generator's dataset, each from the current row of
//   its own dataset), group ends and an end record. Each field is a column of the bound dataset,
//   literal text, or its fill alone; every line is exactly the sum of its fields' lengths. The
//   lines go to the export file's line list, in the order written.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TClientDataSet;

// ---- records with value functions ------------------------------------------------------------

// One field of a fixed-width record: its name, form ('N' digits zero-filled, 'X' text blank-filled
// and cut, 'V' an amount with two implied decimals, zero-filled), width in characters and the
// value the layout reads for the current row.
struct TCampoLeiauteKVT {
  std::string Nome;
  char Forma = 'X';
  int Tamanho = 0;
  std::function<Variant()> Valor;
};

// A record of the layout: written once per row of its rows (or once when it has none).
struct TRegistroLeiauteKVT {
  std::string Nome;
  std::vector<TCampoLeiauteKVT> Campos;
  // Walks the record's rows, calling the callback once per row; empty: one line.
  std::function<void(const std::function<void()>&)> Linhas;
};

// ---- field lists over datasets ---------------------------------------------------------------

// One field of a record laid out over a dataset.
class TFieldExportacao_KVT {
public:
  // A name that is a column of the bound dataset writes that column's value in the current row;
  // any other name that is not blank is literal text; an empty or blank name writes the fill.
  void SetFieldName(const std::string& prNome) { FNome = prNome; }
  const std::string& GetFieldName() const { return FNome; }
  // The name is literal text even when a column of the dataset has that name (a typed receipt,
  // a code chosen on the screen).
  void SetLiteral(bool prLiteral) { FLiteral = prLiteral; }
  bool GetLiteral() const { return FLiteral; }
  void SetFieldLength(int prTamanho) { FTamanho = prTamanho < 0 ? 0 : prTamanho; }
  int GetFieldLength() const { return FTamanho; }
  // 0 left (the fill after the text), 1 right (before it).
  void SetFieldAlignment(int prAlinhamento) { FAlinhamento = prAlinhamento; }
  int GetFieldAlignment() const { return FAlinhamento; }
  // ftFloat: an amount written with the field's decimals (two unless set) whose separators the
  // field removes; ftInteger: the whole number; ftDate: the date as DDMMYYYY; other types: the
  // value as text.
  void SetFieldType(TFieldType prTipo) { FTipo = prTipo; }
  TFieldType GetFieldType() const { return FTipo; }
  // The fill: one character repeated over the free positions, or (with no text of its own) a text
  // written as the field's content. A fill never set pads with blanks.
  void SetPreenchimento(const std::string& prPreenchimento) { FPreenchimento = prPreenchimento; }
  const std::string& GetPreenchimento() const { return FPreenchimento; }
  // Characters taken out of the text before it is aligned.
  void SetCharAIgnorar(const std::string& prCaracteres) { FCharAIgnorar = prCaracteres; }
  const std::string& GetCharAIgnorar() const { return FCharAIgnorar; }
  // The decimals of an ftFloat amount (0 to 4; two unless set).
  void SetCasasDecimaisCampo(int prCasas) { FCasas = prCasas; }
  int GetCasasDecimaisCampo() const { return FCasas; }

private:
  std::string FNome;
  bool FLiteral = false;
  int FTamanho = 0;
  int FAlinhamento = 0;
  TFieldType FTipo = ftUnknown;
  std::string FPreenchimento;
  std::string FCharAIgnorar;
  int FCasas = 2;
};

class TListaFieldsExportacao_KVT {
public:
  // A new field at the end of the list, owned by the list.
  TFieldExportacao_KVT* Add();
  void Clear() { FCampos.clear(); }
  int Count() const { return static_cast<int>(FCampos.size()); }
  TFieldExportacao_KVT* Items(int prIndice) const { return FCampos.at(static_cast<size_t>(prIndice)).get(); }
  // The sum of the fields' lengths: the length of every record of the list.
  int Tamanho() const;

private:
  std::vector<std::unique_ptr<TFieldExportacao_KVT>> FCampos;
};

// A negative amount met while writing: the record, the field and the amount. Its field holds the
// digits without a sign.
struct TValorNegativoExportacao {
  std::string Registro;
  std::string Campo;
  double Valor = 0.0;
};

// How one field becomes text.
class TFormatacaoExportacao {
public:
  // The field's text over the current row of prDados (nullptr: no dataset); exactly the field's
  // length in characters, an over-long text keeping its first characters. A negative amount is
  // written without its sign and reported in prNegativo (when given).
  static std::string FormataCampo(const TFieldExportacao_KVT& prCampo, const TClientDataSet* prDados,
                                  bool* prNegativo = nullptr, double* prValor = nullptr);
};

// A record kind over a dataset: its name (the register, for reports) and its field list.
class TRegistroExportacao_KVT {
public:
  virtual ~TRegistroExportacao_KVT() = default;
  void SetNome(const std::string& prNome) { FNome = prNome; }
  const std::string& GetNome() const { return FNome; }
  TListaFieldsExportacao_KVT& GetFields() { return FCampos; }
  const TListaFieldsExportacao_KVT& GetFields() const { return FCampos; }
  // The dataset whose current row the fields read (not owned; nullptr: none).
  void SetDataSet(TClientDataSet* prDados) { FDados = prDados; }
  TClientDataSet* GetDataSet() const { return FDados; }

private:
  std::string FNome;
  TListaFieldsExportacao_KVT FCampos;
  TClientDataSet* FDados = nullptr;
};

// The file's first record, written once at the start of Exportar.
class THeaderExportacao_KVT : public TRegistroExportacao_KVT {};
// One record per row of the generator's dataset.
class TGroupHeaderExportacao_KVT : public TRegistroExportacao_KVT {};
// A record written after the rows of a write, once.
class TGroupEndExportacao_KVT : public TRegistroExportacao_KVT {};
// The file's last record, written once at the end of Exportar. Its fields may read the number of
// lines of the file including itself (SetContaLinhas, the name of a field that writes it).
class TEndExportacao_KVT : public TRegistroExportacao_KVT {
public:
  // A field with this name writes the number of the file's lines, the end record included.
  static constexpr const char* cTotalLinhas = "#TOTALLINHAS";
};

// The file being made: its folder, its name and its lines.
class TArquivoExportacao {
public:
  void SetDirPadrao(const std::string& prPasta) { FPasta = prPasta; }
  const std::string& GetDirPadrao() const { return FPasta; }
  // The lines written (not owned when handed; the generator's own list otherwise).
  void SetLinhas(std::vector<std::string>* prLinhas) { FLinhasExternas = prLinhas; }
  std::vector<std::string>& Linhas() { return FLinhasExternas ? *FLinhasExternas : FLinhas; }

private:
  std::string FPasta;
  std::vector<std::string> FLinhas;
  std::vector<std::string>* FLinhasExternas = nullptr;
};

class TGeradorExportacao_KVT {
public:
  // ---- records with value functions ----
  // The layout's name and version (empty: no layout at hand) and its records, in file order.
  void SetLeiaute(const std::string& prVersao, std::vector<TRegistroLeiauteKVT> prRegistros);
  bool TemLeiaute() const { return !FVersao.empty() && !FRegistros.empty(); }
  const std::string& GetVersao() const { return FVersao; }
  // The file to write: folder and name.
  void SetPastaPadrao(const std::string& prPasta) { FPasta = prPasta; }
  const std::string& GetPastaPadrao() const { return FPasta; }
  void LimpaArquivo() { FArquivo.clear(); }
  void SetArquivo(const std::string& prNome) { FArquivo = prNome; }
  const std::string& GetArquivo() const { return FArquivo; }
  // Lays out every record and saves the file whole (CR LF lines, Windows-1252). Without a layout it
  // refuses ("Leiaute da DIME indisponível" for the DIME: the caller names it) and writes nothing.
  bool Executa(std::string& prErro);
  // One field formatted at its width; a value that does not fit refuses with the field's name.
  static std::string FormataCampo(const TCampoLeiauteKVT& prCampo, const Variant& prValor);

  // ---- field lists over datasets ----
  // The dataset whose rows the group headers walk (not owned).
  void SetDataSet(TClientDataSet* prDados) { FDados = prDados; }
  TClientDataSet* GetDataSet() const { return FDados; }
  void SetHeader(THeaderExportacao_KVT* prHeader) { FHeader = prHeader; }
  THeaderExportacao_KVT* GetHeader() const { return FHeader; }
  void SetEnd(TEndExportacao_KVT* prEnd) { FEnd = prEnd; }
  TEndExportacao_KVT* GetEnd() const { return FEnd; }
  // The group headers written per row, in list order (handed, not owned).
  std::vector<TGroupHeaderExportacao_KVT*>& GroupHeaders() { return FGrupos; }
  std::vector<TGroupEndExportacao_KVT*>& GroupEnds() { return FFinsGrupo; }
  TArquivoExportacao& ArquivoExportacao() { return FArquivoExportacao; }
  // Writes the header (when set), one record per group header for each row of the dataset from
  // its current row to its end (a group header without fields writes nothing), the group ends and
  // the end record (when set). Answers the number of lines written.
  int Exportar();
  // The end record laid out again with the file's number of lines (after lines were added among
  // those written); empty without an end record.
  std::string LinhaEnd(int prTotalLinhas);
  // The negative amounts met since the last ClearValoresNegativos.
  const std::vector<TValorNegativoExportacao>& GetValoresNegativos() const { return FNegativos; }
  void ClearValoresNegativos() { FNegativos.clear(); }

private:
  std::string FVersao;
  std::vector<TRegistroLeiauteKVT> FRegistros;
  std::string FPasta;
  std::string FArquivo;

  TClientDataSet* FDados = nullptr;
  THeaderExportacao_KVT* FHeader = nullptr;
  TEndExportacao_KVT* FEnd = nullptr;
  std::vector<TGroupHeaderExportacao_KVT*> FGrupos;
  std::vector<TGroupEndExportacao_KVT*> FFinsGrupo;
  TArquivoExportacao FArquivoExportacao;
  std::vector<TValorNegativoExportacao> FNegativos;

  std::string Linha(const TRegistroExportacao_KVT& prRegistro, int prTotalLinhas);
};

}  // namespace escrita
