#pragma once
// The framework's date edit: a date edit that also answers its month as a reference.

#include <string>

#include "platform/vcl/uEditData.h"

namespace escrita {

class TEdit_Date_Padrao_KVT : public TEditData {
  KVT_CLASS(TEdit_Date_Padrao_KVT, TEditData)
  using TEditData::TEditData;

  // The year and month of the date as a reference YYYYMM; 0 when the text is not a date.
  int GetData_AnoMesBD() const;
  // The date as texts: "mm/dd/yyyy" (quoted by the caller for SQL), "YYYYMM", "MMYYYY" and
  // "dd/mm/yyyy"; the year as an integer. Empty texts (and year 0) when the text is not a date.
  std::string GetData_Americano() const;
  std::string GetData_AnoMes() const;
  std::string GetData_MesAno() const;
  int GetData_Ano() const;
  std::string GetData_DiaMesAno() const;
  // Shows a reference YYYYMM (a full-date edit: its first day); a value that names no month
  // empties the edit.
  void SetData_AnoMesBD(int prAnoMes);

  // A reference edit holds a month ("mm/yyyy"); a full-date edit a day ("dd/mm/yyyy", the default).
  bool IsReferencia() const { return FReferencia; }
  void SetReferencia(bool prReferencia);
  // Completes a partly typed text and writes it back: a two-digit year becomes 20yy, a date
  // without year takes the current year. A text that is not partly a date is left as it is.
  void CompletaData();
  // The digits typed, ordered year, month, day, without blanks ("" when nothing is typed).
  std::string GetTextoAnoMesDia() const;
  // The date as YYYYMMDD (a reference edit gives its first day, or its last with prUltimoDia);
  // 0 when the text is not a date.
  int GetAnoMesDia(bool prUltimoDia = false) const;
  // True when the text is a date (a valid month for a reference edit).
  bool DataValida() const { return !GetDataTexto().IsEmpty(); }
  // The date the text names (a reference edit: its first day); 0 when it names none.
  TDateTime GetDataTexto() const;

private:
  bool FReferencia = false;
};

}  // namespace escrita
