#pragma once
// TClientDataSet: an in-memory dataset of the framework (fields defined by the caller, rows held in
// memory, kept in the order of its index fields), with typed access to the current row. The
// master source and master fields are kept for the host's report, which links the dataset to its
// master; the rows themselves are never filtered here.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/MemoNomesCampos.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/NomeFixo.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TClientDataSet;
// A column of the in-memory datasets named once where it is read (a static of that place, or the
// _cds literal below).
using TColunaCDS = cds::TColunaFixa<TClientDataSet>;

// "BDVLRPROD"_cds: the one column handle of that name in the program.
template <cds::TNomeFixo N>
const TColunaCDS& operator""_cds() {
  static const TColunaCDS wColuna(std::string_view(N.Texto, sizeof(N.Texto) - 1));
  return wColuna;
}

class TClientDataSet : public TComponent {
  KVT_CLASS(TClientDataSet, TComponent)

public:
  explicit TClientDataSet(TComponent* prOwner);
  ~TClientDataSet() override;

  // ---- Structure ----
  void Close();
  void ClearFieldDefs();
  void ClearIndexDefs() {
    FIndexFieldNames.clear();
    FIndexDescFields.clear();
    FIndiceUnico = false;
    FIndexDefs.clear();
  }
  void AddFieldDef(const std::string& prNome, TFieldType prTipo, int prTamanho = 0);
  // Opens the dataset empty with the fields defined.
  void CreateDataSet();
  bool Active() const { return FAtivo; }
  int FieldCount() const { return static_cast<int>(FCampos.size()); }
  bool TemCampo(std::string_view prNome) const { return IndiceCampo(prNome) >= 0; }
  bool TemCampo(const TColunaCDS& prColuna) const { return IndiceCampo(prColuna) >= 0; }
  // Definition of field prIndice (0-based, in the order defined): the name as it was given, its
  // type and its size (characters of a string, 0 when the type has none).
  const std::string& FieldName(int prIndice) const { return Campo(prIndice).Definido; }
  TFieldType FieldType(int prIndice) const { return Campo(prIndice).Tipo; }
  int FieldSize(int prIndice) const { return Campo(prIndice).Tamanho; }
  // The change log is not kept here (rows are never reverted); the flag is kept for the host.
  void SetLogChanges(bool prLog) { FLogChanges = prLog; }
  bool LogChanges() const { return FLogChanges; }

  // ";"-separated fields the rows are kept ordered by; with prUnico a row of an existing key is
  // refused at Post (Exception naming the key).
  void SetIndexFieldNames(const std::string& prCampos, bool prUnico = false);
  const std::string& GetIndexFieldNames() const { return FIndexFieldNames; }
  // ";"-separated fields of the index kept in descending order (the others ascend); set before or
  // after the index fields, it sorts the rows again.
  void SetIndexDescFields(const std::string& prCampos);
  const std::string& GetIndexDescFields() const { return FIndexDescFields; }
  // A named index kept for the host's report (its name found in any letter case); with prSemCaixa
  // its text fields compare without regard to letter case. The rows follow the index fields set
  // above, not these definitions.
  struct TIndexDef {
    std::string Nome;
    std::string Campos;
    bool SemCaixa = true;
  };
  void AddIndex(const std::string& prNome, const std::string& prCampos, bool prSemCaixa = true);
  const std::vector<TIndexDef>& IndexDefs() const { return FIndexDefs; }
  // The index of that name (nullptr: none).
  const TIndexDef* IndexDef(const std::string& prNome) const;
  void SetMasterSource(TComponent* prFonte) { FMasterSource = prFonte; }
  TComponent* GetMasterSource() const { return FMasterSource; }
  void SetMasterFields(const std::string& prCampos) { FMasterFields = prCampos; }
  const std::string& GetMasterFields() const { return FMasterFields; }

  // ---- Rows ----
  // Rows that First and Next show: those the filter accepts (read on the row being tested); no
  // filter shows every row. RecordCount, Locate and FindKey still see every row.
  void SetFiltro(std::function<bool(const TClientDataSet&)> prFiltro);
  int RecordCount() const { return static_cast<int>(FLinhas.size()); }
  bool IsEmpty() const { return FLinhas.empty(); }
  void First();
  void Next();
  void Last();
  bool Eof() const { return FEof; }
  int GetRecNo() const { return FPos + 1; }
  // Makes row prRecNo (1-based, in the rows' order) current; out of range leaves it where it was.
  void SetRecNo(int prRecNo) {
    if (prRecNo >= 1 && prRecNo <= RecordCount()) {
      FPos = prRecNo - 1;
      FEof = false;
    }
  }
  void EmptyDataSet();

  void Append();
  void Insert() { Append(); }
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  // A row is being appended (Append or Insert not yet posted).
  bool EmInsercao() const { return FEditando != nullptr && FNovo; }
  // A row is being appended or edited.
  bool EmEdicao() const { return FEditando != nullptr; }

  // Positions on the row whose index fields equal the values (exact match); false leaves the
  // position where it was.
  bool FindKey(const std::vector<Variant>& prValores);
  // Positions on the first row (in index order) whose ";"-separated fields equal the values.
  bool Locate(const std::string& prCampos, const std::vector<Variant>& prValores);

  // ---- Current row ----
  Variant Value(std::string_view prCampo) const;
  void SetValue(std::string_view prCampo, const Variant& prValor);
  void SetValue(std::string_view prCampo, Variant&& prValor);
  int AsInteger(std::string_view prCampo) const;
  std::string AsString(std::string_view prCampo) const { return Celula(CampoObrigatorio(prCampo)).AsStringDef(); }
  Currency AsCurrency(std::string_view prCampo) const;
  double AsFloat(std::string_view prCampo) const;
  // The same by a column handle (no name looked up while the columns stay as they are).
  Variant Value(const TColunaCDS& prColuna) const { return Celula(ColunaObrigatoria(prColuna)); }
  void SetValue(const TColunaCDS& prColuna, const Variant& prValor) { PoeValor(ColunaObrigatoria(prColuna), prValor); }
  void SetValue(const TColunaCDS& prColuna, Variant&& prValor) { PoeValor(ColunaObrigatoria(prColuna), std::move(prValor)); }
  int AsInteger(const TColunaCDS& prColuna) const { return InteiroDe(Celula(ColunaObrigatoria(prColuna))); }
  std::string AsString(const TColunaCDS& prColuna) const { return Celula(ColunaObrigatoria(prColuna)).AsStringDef(); }
  Currency AsCurrency(const TColunaCDS& prColuna) const { return MoedaDe(Celula(ColunaObrigatoria(prColuna))); }
  double AsFloat(const TColunaCDS& prColuna) const { return RealDe(Celula(ColunaObrigatoria(prColuna))); }

private:
  struct TCampo {
    std::string Nome;      // upper case, as fields are looked up
    std::string Definido;  // as given to AddFieldDef
    TFieldType Tipo;
    int Tamanho;
  };
  std::vector<TCampo> FCampos;
  // The index of each upper-case name (its first definition), so that a name finds its field
  // without a copy of itself: the rows are read field by field, by name.
  struct THashNome {
    using is_transparent = void;
    size_t operator()(std::string_view prNome) const { return std::hash<std::string_view>{}(prNome); }
  };
  std::unordered_map<std::string, int, THashNome, std::equal_to<>> FIndiceNomes;
  TMemoNomesCampos FMemoNomes;  // the names asked for, as given (emptied with FIndiceNomes)
  std::vector<std::shared_ptr<std::vector<Variant>>> FLinhas;
  std::string FIndexFieldNames;
  std::vector<TIndexDef> FIndexDefs;
  std::vector<int> FIndice;
  std::string FIndexDescFields;
  std::vector<int> FIndiceDesc;  // fields (by index) that descend
  bool FIndiceUnico = false;
  TComponent* FMasterSource = nullptr;
  std::string FMasterFields;
  bool FAtivo = false;
  int FPos = -1;
  bool FEof = true;
  std::shared_ptr<std::vector<Variant>> FEditando;  // the row being appended or edited
  bool FNovo = false;
  bool FLogChanges = true;
  std::function<bool(const TClientDataSet&)> FFiltro;
  void PulaFiltrados();
  // A number no other set of columns of any dataset has had, renewed whenever the columns
  // change: a column handle found in it answers while it lasts.
  uint64_t FColunasNumero = 0;

  const TCampo& Campo(int prIndice) const;
  int IndiceCampo(std::string_view prNome) const;
  // A handle met before under these columns answers in place (asked for every value of a line).
  int IndiceCampo(const TColunaCDS& prColuna) const {
    const int i = prColuna.Guardado(FColunasNumero);
    return i != TColunaCDS::cNaoGuardado ? i : AchaIndiceCampo(prColuna);
  }
  int AchaIndiceCampo(const TColunaCDS& prColuna) const;
  int CampoObrigatorio(std::string_view prNome) const;
  // A handle met before under these columns answers in place (read for every value of every row).
  int ColunaObrigatoria(const TColunaCDS& prColuna) const {
    const int i = prColuna.Guardado(FColunasNumero);
    return i >= 0 ? i : ColunaObrigatoriaPeloNome(prColuna);
  }
  int ColunaObrigatoriaPeloNome(const TColunaCDS& prColuna) const;
  void RenovaNumeroColunas();
  // The current row's value of a column (Null without a row), read in place (read for every value
  // of every row: answered in the caller).
  const Variant& Celula(int prCampo) const {
    const std::vector<Variant>* w = LinhaAtual();
    return w ? (*w)[static_cast<size_t>(prCampo)] : cCelulaNula;
  }
  static const Variant cCelulaNula;
  void PoeValor(int prCampo, const Variant& prValor);
  // The same taking the value (a temporary of the caller's: a text moved into the cell).
  void PoeValor(int prCampo, Variant&& prValor);
  static int InteiroDe(const Variant& prValor) { return prValor.IsNull() ? 0 : prValor.AsInteger(); }
  static Currency MoedaDe(const Variant& prValor) { return prValor.IsNull() ? Currency() : prValor.AsCurrency(); }
  static double RealDe(const Variant& prValor) { return prValor.IsNull() ? 0.0 : prValor.AsFloat(); }
  const std::vector<Variant>* LinhaAtual() const {
    if (FEditando) return FEditando.get();
    if (FPos < 0 || FPos >= RecordCount()) return nullptr;
    return FLinhas[static_cast<size_t>(FPos)].get();
  }
  Variant Normaliza(int prCampo, const Variant& prValor) const;
  // prValor is already as Normaliza would leave it (null, or of the column's kind).
  bool JaNormal(int prCampo, const Variant& prValor) const;
  bool MenorPeloIndice(const std::vector<Variant>& a, const std::vector<Variant>& b) const;
  bool MesmaChave(const std::vector<Variant>& a, const std::vector<Variant>& b) const;
  void Ordena();
};

// An in-memory copy of the rows a data object shows (its open query or table), from the first to
// the last, with their columns: prDestino is emptied, given the columns and the rows, and left on
// its first row; the data object is left on its first row. Edits of the copy never reach the
// database.
void CopiaClientDataSet(TDAOFactory& prOrigem, TClientDataSet& prDestino);

}  // namespace escrita
