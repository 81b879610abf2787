#include "platform/kvt/controles/SearchComponent.h"

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Controls.h"

namespace escrita {

namespace SearchComponent_ {

bool SoDigitos(const std::string& prTexto) { return !prTexto.empty() && SoNumeros(prTexto) == prTexto; }

}  // namespace SearchComponent_

using namespace SearchComponent_;

TSearchComponent::TSearchComponent(TComponent* prOwner) : TComponent(prOwner) {}

TSearchComponent::~TSearchComponent() = default;

TSearchField& TSearchComponent::Add() {
  FFields.emplace_back();
  return FFields.back();
}

void TSearchComponent::Execute(TComponent*, uint16_t prKey) {
  FTeclas.push_back(prKey);
  if (prKey == VK_BACK) {
    if (!FDigitado.empty()) FDigitado.pop_back();
  } else if (prKey == VK_ESCAPE) {
    FDigitado.clear();
  } else if (prKey >= 32 && prKey < 127) {
    FDigitado.push_back(static_cast<char>(prKey));
  }
}

std::string TSearchComponent::GetSQL(const std::string& prDigitado) {
  FSQLAtual.clear();
  if (FConsultaSoletrada) return FConsultaSoletrada(prDigitado, GetReferencia());
  if (Trim(FTableName).empty()) return std::string();

  const TSearchField* wRetorno = nullptr;
  const TSearchField* wTexto = nullptr;
  std::string wCampos;
  for (const auto& f : FFields) {
    if (f.FieldName.empty()) continue;
    if (!wCampos.empty()) wCampos += ", ";
    wCampos += f.FieldName;
    if (f.FieldReturn && !wRetorno) wRetorno = &f;
    if (f.TypeField == 8 && !wTexto) wTexto = &f;
  }
  if (wCampos.empty()) wCampos = "*";

  std::string w = "select ";
  if (LimiteBusca > 0) w += "first " + std::to_string(LimiteBusca) + " ";
  w += wCampos + " from " + FTableName;
  if (FOnGetJoins) w += " " + FOnGetJoins();
  w += " where 1 = 1";
  if (std::string wRef = Trim(GetReferencia()); !wRef.empty()) w += " and " + wRef;

  const std::string wDigitado = Trim(prDigitado);
  if (!wDigitado.empty()) {
    TTextoSQL c;
    if (SoDigitos(wDigitado) && wRetorno) {
      c << " and cast(";
      c.Identificador(wRetorno->FieldName) << " as varchar(40)) like ";
      c.Literal(wDigitado + "%");
    } else if (wTexto) {
      c << " and upper(";
      c.Identificador(wTexto->FieldName) << ") like upper(";
      c.Literal(wDigitado + "%") << ")";
    } else {
      c << " and 1 = 0";
    }
    w += c.Texto();
  }
  if (!Trim(WhereEmp).empty()) w += " and (" + WhereEmp + ")";
  FSQLAtual = w;
  if (FOnGetWhere) w += FOnGetWhere();
  w += FMasters.GetSQLEditsMaster(tsNenhum).Texto();
  if (wRetorno) w += " order by " + wRetorno->FieldName;
  return w;
}

TDAOFactory* TSearchComponent::Pesquisa(const std::string& prDigitado) {
  if (!FResultado) FResultado = TSQLMGR::CreateMgr(this);
  const std::string wSQL = GetSQL(prDigitado);
  if (Trim(wSQL).empty()) {
    FResultado->Close();
    FResultado->EmptyDataSetDao();
    return FResultado;
  }
  FResultado->CommandText(wSQL);
  return FResultado;
}

}  // namespace escrita
