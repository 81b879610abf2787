#include "platform/vcl/Edit_Date_Padrao_KVT.h"

#include <cstdio>

#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {
// The parts of the text between the slashes, trimmed.
std::vector<std::string> PartesDataEdit(const std::string& prTexto) {
  std::vector<std::string> w;
  std::string wParte;
  for (char c : prTexto) {
    if (c == '/') {
      w.push_back(Trim(wParte));
      wParte.clear();
    } else {
      wParte += c;
    }
  }
  w.push_back(Trim(wParte));
  return w;
}
}  // namespace

int TEdit_Date_Padrao_KVT::GetData_AnoMesBD() const {
  TDateTime w = FReferencia ? GetDataTexto() : GetData();
  if (w.IsEmpty()) return 0;
  int a, m, d;
  DecodeDate(w, a, m, d);
  return a * 100 + m;
}

namespace Edit_Date_Padrao_KVT_ {
std::string Formata(const TEdit_Date_Padrao_KVT& prEdit, const char* prFormato) {
  const TDateTime w = prEdit.IsReferencia() ? prEdit.GetDataTexto() : prEdit.GetData();
  return w.IsEmpty() ? std::string() : FormatDateTime(prFormato, w);
}
}  // namespace Edit_Date_Padrao_KVT_

std::string TEdit_Date_Padrao_KVT::GetData_Americano() const { return Edit_Date_Padrao_KVT_::Formata(*this, "mm/dd/yyyy"); }
std::string TEdit_Date_Padrao_KVT::GetData_AnoMes() const { return Edit_Date_Padrao_KVT_::Formata(*this, "yyyymm"); }
std::string TEdit_Date_Padrao_KVT::GetData_MesAno() const { return Edit_Date_Padrao_KVT_::Formata(*this, "mmyyyy"); }
int TEdit_Date_Padrao_KVT::GetData_Ano() const { return GetData_AnoMesBD() / 100; }
std::string TEdit_Date_Padrao_KVT::GetData_DiaMesAno() const { return Edit_Date_Padrao_KVT_::Formata(*this, "dd/mm/yyyy"); }

void TEdit_Date_Padrao_KVT::SetData_AnoMesBD(int prAnoMes) {
  const int wAno = prAnoMes / 100, wMes = prAnoMes % 100;
  if (prAnoMes <= 0 || wMes < 1 || wMes > 12 || wAno < 1 || wAno > 9999) {
    SetText(std::string());
    return;
  }
  char w[16];
  if (FReferencia)
    std::snprintf(w, sizeof w, "%02d/%04d", wMes, wAno);
  else
    std::snprintf(w, sizeof w, "01/%02d/%04d", wMes, wAno);
  SetText(w);
}

void TEdit_Date_Padrao_KVT::SetReferencia(bool prReferencia) {
  if (FReferencia == prReferencia) return;
  FReferencia = prReferencia;
  SetText(std::string());
  SetEditMask(prReferencia ? "99/9999;1;_" : "99/99/9999;1;_");
}

void TEdit_Date_Padrao_KVT::CompletaData() {
  std::vector<std::string> w = PartesDataEdit(Text());
  const size_t wAno = FReferencia ? 1 : 2;
  if (w.size() != wAno + 1) return;
  for (size_t i = 0; i < wAno; ++i)
    if (w[i].empty()) return;
  std::string& a = w[wAno];
  if (a.empty()) a = IntToStr(YearOf(Date()));
  else if (a.size() == 2 && SoNumeros(a) == a) a = "20" + a;
  else return;
  std::string wTexto;
  for (size_t i = 0; i < w.size(); ++i) wTexto += (i ? "/" : "") + PadLeft(w[i], i < wAno ? 2 : 4, '0');
  SetText(wTexto);
}

std::string TEdit_Date_Padrao_KVT::GetTextoAnoMesDia() const {
  std::vector<std::string> w = PartesDataEdit(Text());
  std::string r;
  for (auto it = w.rbegin(); it != w.rend(); ++it) r += *it;
  return Trim(r);
}

TDateTime TEdit_Date_Padrao_KVT::GetDataTexto() const {
  if (!FReferencia) return GetData();
  std::vector<std::string> w = PartesDataEdit(Text());
  int m = 0, a = 0;
  TDateTime d;
  if (w.size() != 2 || w[1].size() != 4 || !TryStrToInt(w[0], m) || !TryStrToInt(w[1], a) ||
      !TryEncodeDate(a, m, 1, d))
    return TDateTime();
  return d;
}

int TEdit_Date_Padrao_KVT::GetAnoMesDia(bool prUltimoDia) const {
  TDateTime w = GetDataTexto();
  if (w.IsEmpty()) return 0;
  if (FReferencia && prUltimoDia) w = DateOf(EndOfTheMonth(w));
  int a, m, d;
  DecodeDate(w, a, m, d);
  return a * 10000 + m * 100 + d;
}

}  // namespace escrita
