#pragma once
// TIMPORTACAO_FATCONV: the framework's import object of a product's unit conversion factors
// (TFATCONV). An importer resets it, gives one factor value by value and calls SetRegistro, which
// appends the factor to the registry it was handed (rows held until the review confirms them).
// A product keeps the factors it has: a unit it already has a factor for, stored or staged, adds
// nothing; a factor code taken by a stored or staged factor of the product gives the next free one.

#include <string>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TIMPORTACAO_FATCONV : public TComponent {
  KVT_CLASS(TIMPORTACAO_FATCONV, TComponent)

public:
  explicit TIMPORTACAO_FATCONV(TComponent* prOwner) : TComponent(prOwner) {}

  // The factor registry (TFATCONV) and the unit registry the unit abbreviation is found in.
  void SetDAOFatConv(TDAOFactory* v) { FDAOFatConv = v; }
  TDAOFactory* GetDAOFatConv() const { return FDAOFatConv; }
  void SetDAOUnidadeMedida(TDAOFactory* v) { FDAOUnidadeMedida = v; }

  // Company, product, factor code -1; texts "#"; factor -1.
  void InicializaVariaveis();
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  // The registry's product code.
  void SetCodProdLay(int v) { FCodProdLay = v; }
  // The product's code in the file (kept for messages).
  void SetCodSaidaLay(const std::string& v) { FCodSaidaLay = v; }
  void SetApeUniMedLay(const std::string& v) { FApeUniMedLay = v; }
  void SetFatorConverLay(Currency v) { FFatorConverLay = v; }
  void SetCodEANLay(const std::string& v) { FCodEANLay = v; }
  void SetCodFatConLay(int v) { FCodFatConLay = v; }
  // Answers the factor code written, 0 when nothing was written (no product, no unit of that
  // abbreviation, no factor, or a unit the product has a factor for).
  int SetRegistro();

  // The factor code of company prCodEmp's product of file code prCodSaida for the unit of
  // abbreviation prApeUniMed: the factor staged in this run, else the stored one (the lowest code);
  // 0 when the product, the unit or the factor is unknown. The product is looked up among the rows
  // of prProdutos (the run's product links, staged or loaded) when given, else in the registry.
  int GetCodFatCon(int prCodEmp, const std::string& prCodSaida, const std::string& prApeUniMed,
                   TDAOFactory* prProdutos = nullptr);

private:
  TDAOFactory* FDAOFatConv = nullptr;
  TDAOFactory* FDAOUnidadeMedida = nullptr;
  int FCodEmpLay = -1, FCodProdLay = -1, FCodFatConLay = -1;
  std::string FCodSaidaLay = "#", FApeUniMedLay = "#", FCodEANLay = "#";
  Currency FFatorConverLay = Currency(-1);
};

}  // namespace escrita
