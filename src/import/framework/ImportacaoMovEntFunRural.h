#pragma once
// Small per-entry record writers of imports: the Funrural contribution of an entry from a rural
// producer, the DMED data of a health-service entry and the MVA (ST value-added margin) row of an
// entry item. An importer fills each value
// by value (InicializaVariaveis, the values, SetRegistro); the rows are staged rows the review makes
// final. The writers never create or free the managers they write.

#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TOKA_EMP_TMOVENTFUNRURALMGR;
class TOKA_EMP_TMOVENTMVAMGR;
class TOKA_EMP_TMOVSERDMEDMGR;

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

// The DMED row of a service entry (responsible person and beneficiary) and, when asked, its
// beneficiary row. Texts given replace the row's (an empty text included); "#" is not given.
class TImportacaoMovSerDMED : public TObject {
public:
  TImportacaoMovSerDMED() = default;
  void InicializaVariaveis();
  bool ExisteRegistro();
  // Due when the beneficiary's name, CPF or birth date is given, or the responsible person's name
  // and CPF.
  bool GravaRegistro() const;
  void SetRegistro(bool prBenef);

  void SetDAOMovSerDMED(TOKA_EMP_TMOVSERDMEDMGR* p) { FDAOMovSerDMED = p; }
  void SetDAOLancServico(TDAOFactory* p) { FDAOLancServico = p; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetValorNotaLay(Currency v) { FValorNotaLay = v; }
  void SetNomeRespDMEDLay(const std::string& v) { FNomeRespDMEDLay = v; }
  void SetCPEFRESPDMEDLay(const std::string& v) { FCPEFRESPDMEDLay = v; }
  void SetNomeRespLay(const std::string& v) { FNomeRespLay = v; }
  void SetCPFRespLay(const std::string& v) { FCPFRespLay = v; }
  void SetDataNascDMEDLay(double v) { FDataNascDMEDLay = v; }

private:
  int FCodEmpLay = -1, FChaveLay = -1;
  Currency FValorNotaLay = Currency(-1);
  std::string FNomeRespDMEDLay = "#", FCPEFRESPDMEDLay = "#", FNomeRespLay = "#", FCPFRespLay = "#";
  double FDataNascDMEDLay = -1;
  TOKA_EMP_TMOVSERDMEDMGR* FDAOMovSerDMED = nullptr;
  TDAOFactory* FDAOLancServico = nullptr;  // kept, not written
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
