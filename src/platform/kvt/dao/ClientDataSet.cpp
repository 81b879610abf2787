#include "platform/kvt/dao/ClientDataSet.h"

#include <algorithm>

#include "platform/kvt/dao/DadosDAO.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ClientDataSet_ {
// Numbers given to sets of columns, across every dataset (44 bits: never exhausted).
std::atomic<uint64_t> gNumerosColunas{0};
constexpr int cBitsIndice = 20;
}  // namespace ClientDataSet_

using namespace ClientDataSet_;

TClientDataSet::TClientDataSet(TComponent* prOwner) : TComponent(prOwner) { RenovaNumeroColunas(); }
TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::Close() {
  FAtivo = false;
  FLinhas.clear();
  FEditando.reset();
  FPos = -1;
  FEof = true;
}

void TClientDataSet::ClearFieldDefs() {
  Close();
  FCampos.clear();
  FIndiceNomes.clear();
  FMemoNomes.Limpa();
  FIndice.clear();
  RenovaNumeroColunas();
}

void TClientDataSet::RenovaNumeroColunas() {
  FColunasNumero = (gNumerosColunas.fetch_add(1, std::memory_order_relaxed) + 1) & (~uint64_t{0} >> cBitsIndice);
}

void TClientDataSet::AddFieldDef(const std::string& prNome, TFieldType prTipo, int prTamanho) {
  FCampos.push_back({UpperCase(prNome), prNome, prTipo, prTamanho});
  FIndiceNomes.emplace(FCampos.back().Nome, static_cast<int>(FCampos.size()) - 1);
  FMemoNomes.Limpa();  // a name not found before may be this one
  RenovaNumeroColunas();
}

const TClientDataSet::TCampo& TClientDataSet::Campo(int prIndice) const {
  if (prIndice < 0 || prIndice >= FieldCount())
    throw Exception("Índice de campo fora do intervalo (" + std::to_string(prIndice) + ") no conjunto de dados " + Name() + ".");
  return FCampos[static_cast<size_t>(prIndice)];
}

void TClientDataSet::CreateDataSet() {
  Close();
  FAtivo = true;
  SetIndexFieldNames(FIndexFieldNames, FIndiceUnico);
}

void TClientDataSet::SetIndexFieldNames(const std::string& prCampos, bool prUnico) {
  FIndexFieldNames = prCampos;
  FIndiceUnico = prUnico;
  FIndice.clear();
  for (const std::string& c : dao::SeparaCampos(prCampos)) {
    int i = IndiceCampo(c);
    if (i >= 0) FIndice.push_back(i);
  }
  FIndiceDesc.clear();
  for (const std::string& c : dao::SeparaCampos(FIndexDescFields)) {
    int i = IndiceCampo(c);
    if (i >= 0) FIndiceDesc.push_back(i);
  }
  Ordena();
}

void TClientDataSet::SetIndexDescFields(const std::string& prCampos) {
  FIndexDescFields = prCampos;
  SetIndexFieldNames(FIndexFieldNames, FIndiceUnico);
}

void TClientDataSet::AddIndex(const std::string& prNome, const std::string& prCampos, bool prSemCaixa) {
  if (IndexDef(prNome)) throw Exception("Índice " + prNome + " repetido no conjunto de dados " + Name() + ".");
  FIndexDefs.push_back({prNome, prCampos, prSemCaixa});
}

const TClientDataSet::TIndexDef* TClientDataSet::IndexDef(const std::string& prNome) const {
  for (const TIndexDef& i : FIndexDefs)
    if (SameText(i.Nome, prNome)) return &i;
  return nullptr;
}

int TClientDataSet::IndiceCampo(std::string_view prNome) const {
  if (int i; FMemoNomes.Procura(prNome, i)) return i;
  // Names come trimmed and in upper case nearly always: only others are copied to be normalised.
  const bool wPronto = !prNome.empty() && static_cast<unsigned char>(prNome.front()) > ' ' &&
                       static_cast<unsigned char>(prNome.back()) > ' ' &&
                       std::none_of(prNome.begin(), prNome.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  const auto it = wPronto ? FIndiceNomes.find(prNome) : FIndiceNomes.find(UpperCase(Trim(prNome)));
  const int i = it == FIndiceNomes.end() ? -1 : it->second;
  FMemoNomes.Guarda(prNome, i);
  return i;
}

int TClientDataSet::AchaIndiceCampo(const TColunaCDS& prColuna) const {
  const int i = IndiceCampo(prColuna.Nome());
  prColuna.Guarda(FColunasNumero, i);
  return i;
}

int TClientDataSet::ColunaObrigatoriaPeloNome(const TColunaCDS& prColuna) const {
  const int i = IndiceCampo(prColuna);
  if (i < 0) return CampoObrigatorio(prColuna.Nome());  // the same message as by name
  return i;
}

int TClientDataSet::CampoObrigatorio(std::string_view prNome) const {
  int i = IndiceCampo(prNome);
  if (i < 0) throw Exception("Campo " + std::string(prNome) + " não encontrado no conjunto de dados " + Name() + ".");
  return i;
}

bool TClientDataSet::MenorPeloIndice(const std::vector<Variant>& a, const std::vector<Variant>& b) const {
  for (int i : FIndice) {
    int c = CompareVariant(a[static_cast<size_t>(i)], b[static_cast<size_t>(i)]);
    if (c != 0) return std::find(FIndiceDesc.begin(), FIndiceDesc.end(), i) != FIndiceDesc.end() ? c > 0 : c < 0;
  }
  return false;
}

bool TClientDataSet::MesmaChave(const std::vector<Variant>& a, const std::vector<Variant>& b) const {
  if (FIndice.empty()) return false;
  for (int i : FIndice)
    if (CompareVariant(a[static_cast<size_t>(i)], b[static_cast<size_t>(i)]) != 0) return false;
  return true;
}

void TClientDataSet::Ordena() {
  if (FIndice.empty()) return;
  std::shared_ptr<std::vector<Variant>> wAtual = (FPos >= 0 && FPos < RecordCount()) ? FLinhas[static_cast<size_t>(FPos)] : nullptr;
  std::stable_sort(FLinhas.begin(), FLinhas.end(),
                   [this](const auto& a, const auto& b) { return MenorPeloIndice(*a, *b); });
  if (wAtual) FPos = static_cast<int>(std::find(FLinhas.begin(), FLinhas.end(), wAtual) - FLinhas.begin());
}

void TClientDataSet::First() {
  FPos = FLinhas.empty() ? -1 : 0;
  FEof = FLinhas.empty();
  PulaFiltrados();
}

void TClientDataSet::Next() {
  if (FPos + 1 < RecordCount()) {
    ++FPos;
    PulaFiltrados();
  } else {
    FEof = true;
  }
}

void TClientDataSet::SetFiltro(std::function<bool(const TClientDataSet&)> prFiltro) {
  FFiltro = std::move(prFiltro);
  First();
}

void TClientDataSet::PulaFiltrados() {
  if (!FFiltro || FEof) return;
  while (FPos < RecordCount() && !FFiltro(*this)) ++FPos;
  if (FPos >= RecordCount()) {
    FPos = RecordCount() - 1;
    FEof = true;
  }
}

void TClientDataSet::Last() {
  FPos = RecordCount() - 1;
  FEof = FLinhas.empty();
}

void TClientDataSet::EmptyDataSet() {
  FLinhas.clear();
  FEditando.reset();
  FPos = -1;
  FEof = true;
}

void TClientDataSet::Append() {
  if (!FAtivo) throw Exception("Conjunto de dados " + Name() + " fechado.");
  FEditando = std::make_shared<std::vector<Variant>>(FCampos.size());
  FNovo = true;
}

void TClientDataSet::Edit() {
  if (FPos < 0 || FPos >= RecordCount()) throw Exception("Conjunto de dados " + Name() + " sem registro atual.");
  FEditando = std::make_shared<std::vector<Variant>>(*FLinhas[static_cast<size_t>(FPos)]);
  FNovo = false;
}

void TClientDataSet::Post() {
  if (!FEditando) return;
  if (FIndiceUnico) {
    for (size_t i = 0; i < FLinhas.size(); ++i) {
      if (!FNovo && static_cast<int>(i) == FPos) continue;
      if (MesmaChave(*FLinhas[i], *FEditando)) {
        std::string wChave;
        for (int c : FIndice) wChave += (wChave.empty() ? "" : ";") + (*FEditando)[static_cast<size_t>(c)].AsStringDef();
        FEditando.reset();
        throw Exception("Registro duplicado no conjunto de dados " + Name() + ": " + wChave + ".");
      }
    }
  }
  // An edit that keeps the index fields leaves the rows in order: no sort.
  const bool wMesmaOrdem = !FNovo && MesmaChave(*FLinhas[static_cast<size_t>(FPos)], *FEditando);
  if (FNovo) {
    FLinhas.push_back(FEditando);
    FPos = RecordCount() - 1;
  } else {
    *FLinhas[static_cast<size_t>(FPos)] = *FEditando;
  }
  FEditando.reset();
  FEof = false;
  if (!wMesmaOrdem) Ordena();
}

void TClientDataSet::Cancel() { FEditando.reset(); }

void TClientDataSet::Delete() {
  if (FPos < 0 || FPos >= RecordCount()) return;
  FLinhas.erase(FLinhas.begin() + FPos);
  if (FPos >= RecordCount()) FPos = RecordCount() - 1;
  FEof = FLinhas.empty();
}

bool TClientDataSet::FindKey(const std::vector<Variant>& prValores) {
  for (size_t i = 0; i < FLinhas.size(); ++i) {
    bool wIgual = !FIndice.empty() && prValores.size() >= FIndice.size();
    for (size_t k = 0; wIgual && k < FIndice.size(); ++k)
      wIgual = CompareVariant((*FLinhas[i])[static_cast<size_t>(FIndice[k])], Normaliza(FIndice[k], prValores[k])) == 0;
    if (wIgual) {
      FPos = static_cast<int>(i);
      FEof = false;
      return true;
    }
  }
  return false;
}

bool TClientDataSet::Locate(const std::string& prCampos, const std::vector<Variant>& prValores) {
  std::vector<int> wCampos;
  for (const std::string& c : dao::SeparaCampos(prCampos)) wCampos.push_back(CampoObrigatorio(c));
  for (size_t i = 0; i < FLinhas.size(); ++i) {
    bool wIgual = prValores.size() >= wCampos.size();
    for (size_t k = 0; wIgual && k < wCampos.size(); ++k)
      wIgual = CompareVariant((*FLinhas[i])[static_cast<size_t>(wCampos[k])], Normaliza(wCampos[k], prValores[k])) == 0;
    if (wIgual) {
      FPos = static_cast<int>(i);
      FEof = false;
      return true;
    }
  }
  return false;
}

const Variant TClientDataSet::cCelulaNula;

Variant TClientDataSet::Value(std::string_view prCampo) const { return Celula(CampoObrigatorio(prCampo)); }

Variant TClientDataSet::Normaliza(int prCampo, const Variant& prValor) const {
  if (prValor.IsNull()) return prValor;
  const TCampo& c = FCampos[static_cast<size_t>(prCampo)];
  switch (c.Tipo) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint: return Variant(static_cast<long long>(prValor.AsInt64()));
    case ftFloat: return Variant(prValor.AsFloat());
    case ftCurrency: return Variant(prValor.AsCurrency());
    case ftString:
    case ftMemo: return Variant(prValor.AsString());
    default: return prValor;
  }
}

bool TClientDataSet::JaNormal(int prCampo, const Variant& prValor) const {
  switch (FCampos[static_cast<size_t>(prCampo)].Tipo) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint: return prValor.VarType() == TVarType::Integer || prValor.IsNull();
    case ftFloat: return prValor.VarType() == TVarType::Float || prValor.IsNull();
    case ftCurrency: return prValor.VarType() == TVarType::Currency || prValor.IsNull();
    case ftString:
    case ftMemo: return prValor.VarType() == TVarType::String || prValor.IsNull();
    default: return true;
  }
}

void TClientDataSet::PoeValor(int prCampo, const Variant& prValor) {
  if (!FEditando) throw Exception("Conjunto de dados " + Name() + " não está em edição.");
  Variant& wCelula = (*FEditando)[static_cast<size_t>(prCampo)];
  // A value already of the column's kind is copied into the cell as it is (a text into the cell's
  // own buffer), not made again first.
  if (JaNormal(prCampo, prValor))
    wCelula.Copia(prValor);
  else
    wCelula = Normaliza(prCampo, prValor);
}

void TClientDataSet::PoeValor(int prCampo, Variant&& prValor) {
  if (!FEditando) throw Exception("Conjunto de dados " + Name() + " não está em edição.");
  Variant& wCelula = (*FEditando)[static_cast<size_t>(prCampo)];
  if (JaNormal(prCampo, prValor))
    wCelula.Toma(std::move(prValor));
  else
    wCelula = Normaliza(prCampo, prValor);
}

void TClientDataSet::SetValue(std::string_view prCampo, const Variant& prValor) { PoeValor(CampoObrigatorio(prCampo), prValor); }
void TClientDataSet::SetValue(std::string_view prCampo, Variant&& prValor) {
  PoeValor(CampoObrigatorio(prCampo), std::move(prValor));
}

int TClientDataSet::AsInteger(std::string_view prCampo) const { return InteiroDe(Celula(CampoObrigatorio(prCampo))); }

Currency TClientDataSet::AsCurrency(std::string_view prCampo) const { return MoedaDe(Celula(CampoObrigatorio(prCampo))); }

double TClientDataSet::AsFloat(std::string_view prCampo) const { return RealDe(Celula(CampoObrigatorio(prCampo))); }

void CopiaClientDataSet(TDAOFactory& prOrigem, TClientDataSet& prDestino) {
  prDestino.Close();
  prDestino.ClearFieldDefs();
  prDestino.ClearIndexDefs();
  const int n = prOrigem.Active() ? prOrigem.FieldCount() : 0;
  for (int i = 0; i < n; ++i) {
    TField& f = prOrigem.Fields(i);
    prDestino.AddFieldDef(f.FieldName(), f.DataType(), f.Size());
  }
  prDestino.CreateDataSet();
  if (n == 0) return;
  for (prOrigem.First(); !prOrigem.Eof(); prOrigem.Next()) {
    prDestino.Append();
    for (int i = 0; i < n; ++i) prDestino.SetValue(prOrigem.Fields(i).FieldName(), prOrigem.Fields(i).AsVariant());
    prDestino.Post();
  }
  prOrigem.First();
  prDestino.First();
}

}  // namespace escrita
