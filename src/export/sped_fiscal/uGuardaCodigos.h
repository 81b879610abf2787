#pragma once
// TGuardaCodigos and TGuardaCodigo: the codes the registers of an EFD ICMS/IPI file name
// (participants, units, products, inputs, conversion factors, natures, observations, texts, goods,
// cost centres and accounts), collected while the blocks are built, without repetitions, for block 0
// to declare exactly those; and the work tables of the database they are handed to block 0 in.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TDaoAgregadoSped;

// ---- records of the lists ------------------------------------------------------------------------
class TListaCC : public TObject {
public:
  int PlanoCC = 0;  // the company's cost-centre plan
  int Codigo = 0;   // cost-centre type code
  std::string FDesc;
};

class TListaBem : public TObject {
public:
  int Codigo = 0;
};

class TListaParticipante : public TObject {
public:
  int Codigo = 0;
  int Cidade = 0;  // 0 when not relevant
};

class TListaNatureza : public TObject {
public:
  int CFOP = 0;  // the nature code
};

class TListaPro : public TObject {
public:
  int Codigo = 0;
  std::string CodigoSaida;   // output code of the product's company link
  std::string IsProdutoSer;  // the product-or-service flag as text
  std::string SeqCodProd;    // "##Seq<n>##" for a product collected without output code
};

class TListaiNS : public TObject {
public:
  int Codigo = 0;
  std::string CodigoSaida;
};

class TListaObs : public TObject {
public:
  int Codigo = 0;
};

class TListaInfCom : public TObject {
public:
  std::string Codigo;  // the text's code
  int Ordem = 0;       // its key in the complementary-information registry
};

class TListaFatCon : public TObject {
public:
  int CodPro = 0;
  int CodFatCon = 0;
};

// A unit under its text as the file writes it (arquivo::TextoUnidade): UM is the registration's
// abbreviation, trimmed, whose description register 0190 gives.
class TListaUM : public TObject {
public:
  std::string UM;
};

// An account named by the file, with its referential account.
class TCOD_CTA : public TObject {
public:
  TDateTime DT_ALT;               // period start when the record was made
  std::string COD_TPLA;           // account code in the company's chart
  std::string COD_PLAPADRAO;      // chart code
  std::string COD_TPLAREF;        // referential account
  std::string COD_PLAPADRAOREF;   // referential plan
  std::string ANO;                // year of the account's ECF mapping
  std::string CTALON;             // long code of the account
  int CODEMP = 0;
};

// A sorted list of texts, case ignored, duplicates ignored; owns the records when asked to.
class TListaCodigosSped : public TStringList {
public:
  explicit TListaCodigosSped(bool prDonaDosRegistros);
};

// ---- the account keeper --------------------------------------------------------------------------
class TGuardaCodigo : public TComponent {
  KVT_CLASS(TGuardaCodigo, TComponent)

public:
  explicit TGuardaCodigo(TComponent* prOwner);
  ~TGuardaCodigo() override;

  // Stores prItem under COD_TPLA + "." + COD_PLAPADRAO when that key is absent and the account has a
  // code; the keeper then owns it. Answers whether it was stored (a record not stored stays the
  // caller's).
  bool AddCOD_CTA(TCOD_CTA* prItem);
  // The account stored under the key, or nullptr.
  TCOD_CTA* GetConta(const std::string& prCodTPLA, const std::string& prCodPlaPadrao) const;
  // Empties TMP_PLANOS_TPLA_ECF and writes every stored account that has a referential account or
  // a year, in one transaction, the codes as texts; raises with the database's text on failure.
  void setDadosTMP_PLANOS_TPLA_ECF();
  // Fills TMP_PLANOS_TPLA_ECF and answers the query of the accounts of register 0500 (columns
  // COD_NAT_CC, IND_CTA, NIVEL, BDDATACADCTA, NOME_CTA, BDCTALON) by the company's account-code mode
  // at the reference prRef (YYYYMM).
  std::string GetDaoCodigosContasContab(int prCodEmp, const std::string& prCNPJ, int prRef);

  const TListaCodigosSped& Lista() const { return *FListaCOD_CTA; }

private:
  std::unique_ptr<TListaCodigosSped> FListaCOD_CTA;  // owns its records
};

// ---- the registry-code keeper --------------------------------------------------------------------
class TGuardaCodigos : public TComponent {
  KVT_CLASS(TGuardaCodigos, TComponent)

public:
  explicit TGuardaCodigos(TComponent* AOwner);
  ~TGuardaCodigos() override;

  // The data aggregate of the company (handed): its period start and company stamp the accounts.
  void SetDaoAgregadoSped(TDaoAgregadoSped* prDao) { FDaoAgregadoSped = prDao; }
  TDaoAgregadoSped* GetDaoAgregadoSped() const { return FDaoAgregadoSped; }

  // ---- collecting (each keeps one entry per key and reads nothing from the database) ----
  void SetSearchParticipante(int prCod, int prCid);
  void SetSearchPro(int prCod, const std::string& prCodSaida, const std::string& prProdSer);
  void SetSearchIns(int prCod, const std::string& prCodSaida);
  void SetSearchUM(const std::string& prUM);
  void SetSearchFatCon(int prCodPro, int prCodFatCon);
  void SetSearchNatureza(int prCod);
  void SetSearchObs(int prCod);
  void SetSearchInfCom(const std::string& prCod, int prOrdem);
  void SetSearchBem(int prCod);
  // A cost centre first collected without plan takes the plan and name of a later call that has one.
  void SetSearchCC(int prPlanoCC, int prCC, const std::string& prDescCC);
  // The account (prConta, prPlaPadrao), made on the first call; an account without code is answered
  // but never reaches register 0500. prReg, prChave and prCODCTA are not used.
  TCOD_CTA* fGuardaCODCTA(const std::string& prConta, const std::string& prAnoConta, const std::string& prPlaPadrao,
                          const std::string& prContaRef, const std::string& prPlaPadraoRef,
                          const std::string& prCTALON, const std::string& prReg, int prChave,
                          const std::string& prCODCTA);

  // ---- consuming ----
  // " BDCODBEM in(1,2)", empty when no good was collected.
  std::string GetWhereBem() const;
  // " (BDCODNAT = 1102000) OR (BDCODNAT = 5102000)", empty when none.
  std::string GetWhereNaturezaOperacao() const;
  // Each empties its work table and writes the collected codes in one transaction; raises with the
  // database's text on failure.
  void SetDadosTMP_TTERCEIRO();
  void SetDadosTMP_TCADPRO_AUX();
  void SetDadosTMP_OKA_BASE_TCADINFCOM();
  void SetDadosTMP_OKA_BASE_TOBSERVACAO();

  TListaCodigosSped* FListaUM;
  TListaCodigosSped* FListaFatCon;
  TListaCodigosSped* FListaInfCom;
  TListaCodigosSped* FListaObs;
  TListaCodigosSped* FListaNat;
  TListaCodigosSped* FListaCliFor;
  TListaCodigosSped* FListaBem;
  TListaCodigosSped* FListaCC;
  TGuardaCodigo* FListaCodigos;  // owned (component child)
  TListaCodigosSped* FListaPro;
  TListaCodigosSped* FListaIns;

private:
  TDaoAgregadoSped* FDaoAgregadoSped = nullptr;  // not owned
  int FSeqProd = 0;
  // Accounts answered by fGuardaCODCTA without being stored (no code): kept until the keeper goes.
  std::vector<std::unique_ptr<TCOD_CTA>> FContasNaoGuardadas;
};

}  // namespace escrita
