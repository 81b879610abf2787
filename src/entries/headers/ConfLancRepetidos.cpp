#include "entries/headers/ConfLancRepetidos.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

bool ConverteChaveLancRepetido(const std::string& prTexto, bool prPadrao) {
  std::string w = Trim(prTexto);
  if (w.empty()) return prPadrao;
  double wNumero = 0;
  if (TryStrToFloat(w, wNumero)) return wNumero != 0;
  if (SameText(w, "TRUE")) return true;
  if (SameText(w, "FALSE")) return false;
  return prPadrao;
}

void TConfLancRepetidos::CarregaConfiguracao() {
  FCarregaAoLer = false;
  EmptyDataSetDao();
  CommandText(SQL_CONFIGURACAO);
}

void TConfLancRepetidos::CarregaSeAdiada() {
  if (!FCarregaAoLer) return;
  FCarregaAoLer = false;
  if (!Active()) CarregaConfiguracao();
}

int TConfLancRepetidos::GetCODIGO() {
  CarregaSeAdiada();
  FCODIGO = FieldByName("BDCODIGO").AsInteger();
  return FCODIGO;
}

void TConfLancRepetidos::SetCODIGO(int prValor) {
  FCODIGO = prValor;
  FieldByName("BDCODIGO").SetAsInteger(prValor);
}

bool TConfLancRepetidos::LeChave(const char* prCampo, std::string& prTexto, bool prPadrao) {
  CarregaSeAdiada();
  TField* wCampo = FindField(prCampo);
  prTexto = wCampo ? wCampo->AsString() : std::string();
  return ConverteChaveLancRepetido(prTexto, prPadrao);
}

void TConfLancRepetidos::GravaChave(const char* prCampo, std::string& prTexto, const std::string& prValor) {
  prTexto = prValor;
  FieldByName(prCampo).SetAsString(prValor);
}

TConfLancRepetidosMGR* TConfLancRepetidosMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TConfLancRepetidosMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFLANCREPETIDOS", prCad, false, false, "", "tbOKA_BASE_TCONFLANCREPETIDOS"));
}

}  // namespace escrita
