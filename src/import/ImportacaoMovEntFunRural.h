#pragma once
// Small per-entry record writers of imports: the Funrural contribution of an entry from a rural
// producer and the MVA (ST value-added margin) row of an entry item. An importer fills each value
// by value (InicializaVariaveis, the values, SetRegistro); the rows are staged rows the review makes
// final. The writers never create or free the managers they write.

#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TOKA_EMP_TMOVENTFUNRURALMGR;
class TOKA_EMP_TMOVENTMVAMGR;

class TImportacaoMovEntFunRural : public TObject {
public:
  explicit TImportacaoMovEntFunRural(TComponent* prOwner);
  virtual ~TImportacaoMovEntFunRural() = default;

  virtual void InicializaVariaveis();
  // Whether the entry has its Funrural row (positioned on it).
  virtual bool ExisteRegistro();
  // A row is due for a Funrural value, rate, royalties or FPAS rate above 0 and a participant that
  // is a rural producer: for the standard entry layout as registered; any other importer marks the
  // participant as one in its per-reference row.
  bool GravaRegistro();
  // Edits or appends the entry's row: amounts are added, rates and the base replaced; posts.
  virtual void SetRegistro();

  void SetDAOFunRuralC500(TOKA_EMP_TMOVENTFUNRURALMGR* p) { FDAOFunRuralC500 = p; }
  void SetDAOLancPadrao(TDAOFactory* p) { FDAOLancPadrao = p; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetVlrFunRuralLay(Currency v) { FVlrFunRuralLay = v; }
  void SetAliqFunRuralLay(Currency v) { FAliqFunRuralLay = v; }
  void SetRoyaltiesLay(Currency v) { FRoyaltiesLay = v; }
  void SetAliqFPASLay(Currency v) { FAliqFPASLay = v; }
  void SetVlrFPASLay(Currency v) { FVlrFPASLay = v; }
  void SetVlrBaseLay(Currency v) { FVlrBaseLay = v; }

private:
  TComponent* FOwner = nullptr;
  TOKA_EMP_TMOVENTFUNRURALMGR* FDAOFunRuralC500 = nullptr;
  TDAOFactory* FDAOLancPadrao = nullptr;
  int FCodEmpLay = -1, FChaveLay = -1;
  Currency FVlrFunRuralLay = Currency(-1), FAliqFunRuralLay = Currency(-1), FRoyaltiesLay = Currency(-1),
           FAliqFPASLay = Currency(-1), FVlrFPASLay = Currency(-1), FVlrBaseLay = Currency(-1);
};

// The MVA row of an entry item, one per special-regime flag; given values replace the row's.
class TImportacaoMVA : public TObject {
public:
  TImportacaoMVA() = default;
  // The five amounts back to unset; keys, MVA order and the regime flag stay.
  void InicializaVariaveis();
  void SetRegistro();

  TOKA_EMP_TMOVENTMVAMGR* DaoMVA = nullptr;
  int codempLay = -1, chaveLay = -1, ordemLay = -1, ordemmvaLay = -1;
  Currency bcretencaoLay = Currency(-1), vlrimprecLay = Currency(-1), basestdestacadoLay = Currency(-1),
           guiarecolhidaLay = Currency(-1), impdestacadonotaLay = Currency(-1);
  bool regesp = false;
};

}  // namespace escrita
