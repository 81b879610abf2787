#pragma once
// TDAOBlocoK: the read-only data sets of block K (K200 to K280) of one company and period, and the
// number of production orders of the period; held by the export's data aggregate, which reloads it
// for each company (TDaoAgregadoSped::SetDaoBlocoK).

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TDAOFactory;

class TDAOBlocoK : public TComponent {
  KVT_CLASS(TDAOBlocoK, TComponent)

public:
  explicit TDAOBlocoK(TComponent* prOwner);

  // Loads every data set for the company and dates set below. Periods starting before 2017 load
  // only K200, K220 and K230/K250; the other sets are then left without rows.
  void Carrega();

  void SetCODEMP(int prCodEmp) { FCODEMP = prCodEmp; }
  int GetCODEMP() const { return FCODEMP; }
  TDateTime GetDataIni() const { return FDataIni; }
  void SetDataIni(TDateTime prData) { FDataIni = prData; }
  TDateTime GetDataFin() const { return FDataFin; }
  void SetDataFin(TDateTime prData) { FDataFin = prData; }
  int GetQtdLancK230() const { return FQtdLancK230; }

  // K200 grouped by end date, possession, participant, product and factor (summed quantity, the
  // greatest key); K220 of the dates of the period grouped by date, items and factor; K230/K250 one
  // row per order and input (an order without inputs one row with the input columns null), own
  // production first; K210, K260, K270 and K280 of the reference, by key; K215, K265 and K275 of
  // those parents, by parent key and order (walked under their parent).
  TDAOFactory* GetDAOK200() const { return FDAOK200; }
  TDAOFactory* GetDAOK220() const { return FDAOK220; }
  TDAOFactory* GetDAOK230K250() const { return FDAOK230K250; }
  TDAOFactory* GetDAOK210() const { return FDAOK210; }
  TDAOFactory* GetDAOK215() const { return FDAOK215; }
  TDAOFactory* GetDAOK260() const { return FDAOK260; }
  TDAOFactory* GetDAOK265() const { return FDAOK265; }
  TDAOFactory* GetDAOK270() const { return FDAOK270; }
  TDAOFactory* GetDAOK275() const { return FDAOK275; }
  TDAOFactory* GetDAOK280() const { return FDAOK280; }

  void GetK200();
  void GetK220();
  void GetQtdLancK230_K250();
  void GetK230_K250();
  void GetK210();
  void GetK215();
  void GetK260();
  void GetK265();
  void GetK270();
  void GetK275();
  void GetK280();

private:
  int Referencia() const;
  void Libera();

  // Owned (component children) once loaded.
  TDAOFactory* FDAOK220 = nullptr;
  TDAOFactory* FDAOK200 = nullptr;
  TDAOFactory* FDAOK230K250 = nullptr;
  TDAOFactory* FDAOK210 = nullptr;
  TDAOFactory* FDAOK215 = nullptr;
  TDAOFactory* FDAOK260 = nullptr;
  TDAOFactory* FDAOK265 = nullptr;
  TDAOFactory* FDAOK270 = nullptr;
  TDAOFactory* FDAOK275 = nullptr;
  TDAOFactory* FDAOK280 = nullptr;
  TDateTime FDataIni;
  TDateTime FDataFin;
  int FQtdLancK230 = 0;
  int FCODEMP = 0;
};

}  // namespace escrita
