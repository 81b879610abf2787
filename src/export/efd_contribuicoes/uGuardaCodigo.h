#pragma once
// The run's collector of the accounts (register 0500) and cost centres (register 0600) that the
// exported lines reference, with their records.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"
#include "export/efd_contribuicoes/uListaObjetos.h"

namespace escrita::contribuicoes {

// One account referenced by the exported lines.
class TCOD_CTA : public TObject {
public:
  TDateTime DT_ALT;              // change date: the period start
  std::string COD_TPLA;          // account code in the company's chart
  std::string COD_PLAPADRAO;     // standard chart
  std::string COD_TPLAREF;       // referential account
  std::string COD_PLAPADRAOREF;  // referential chart
  std::string ANO;               // year of the account's chart
  std::string CTALON;            // account as exported
  int CODEMP = 0;

  void SetDT_ALT(TDateTime v) { DT_ALT = v; }
  void SetCOD_TPLA(const std::string& v) { COD_TPLA = v; }
  void SetCOD_PLAPADRAO(const std::string& v) { COD_PLAPADRAO = v; }
  void SetCOD_TPLAREF(const std::string& v) { COD_TPLAREF = v; }
  void SetCOD_PLAPADRAOREF(const std::string& v) { COD_PLAPADRAOREF = v; }
  void SetANO(const std::string& v) { ANO = v; }
  void SetCTALON(const std::string& v) { CTALON = v; }
  void SetCODEMP(int v) { CODEMP = v; }
};

// One cost centre referenced by the exported lines.
class TCOD_CCUS : public TObject {
public:
  TDateTime DT_ALT;
  int COD_CCUS = 0;
  std::string CCUS;  // its name when known at collection time
  int CODEMP = 0;
  // One of the fixed area codes of the fixed-asset registry, written from its own name.
  bool CCUS_DoSPEDICMS = false;
};

class TGuardaCodigo : public TComponent {
  KVT_CLASS(TGuardaCodigo, TComponent)

public:
  explicit TGuardaCodigo(TComponent* AOwner);
  ~TGuardaCodigo() override;

  // Stores the account under COD_TPLA + "." + COD_PLAPADRAO when it has a code and the key is
  // absent, and answers nullptr; otherwise answers the record back to the caller.
  std::unique_ptr<TCOD_CTA> AddCOD_CTA(std::unique_ptr<TCOD_CTA> prItem);
  // Stores the cost centre under its code when the code is not 0 and absent; otherwise answers it back.
  std::unique_ptr<TCOD_CCUS> AddCOD_CCUS(std::unique_ptr<TCOD_CCUS> prItem);
  TCOD_CTA* GetConta(const std::string& prCodTPLA, const std::string& prCodPlaPadrao) const;
  // Always empty: the accounts are handed to the database through TMP_PLANOS_TPLA_ECF.
  std::string GetWhereCOD_CTA() const { return ""; }
  // " where cc.BDCODTPCC in (c1 ,c2)" over the collected centres that are not fixed-asset areas, in
  // list order; empty when there is none.
  std::string GetWhereCOD_CCUS() const;
  // Empties TMP_PLANOS_TPLA_ECF and writes, in one transaction, a row per collected account with a
  // year (its own, else prAno), a code and a standard chart, with its referential account and chart
  // when both are given: every account a line names is declared in 0500, with or without its
  // referential account. Raises with the database's text on failure, leaving the table as it was.
  void setDadosTMP_PLANOS_TPLA_ECF(const std::string& prAno);
  // Empties the accounts and the cost centres (between companies).
  void Limpa();
  // Keeps, until the next one, an account answered to a writer without being collected (no code):
  // the writers read it at once (its code as exported) and keep no pointer to it, so that a
  // period's lines without account code hold one record, not one each.
  void GuardaNaoColetada(std::unique_ptr<TCOD_CTA> prItem) { FNaoColetada = std::move(prItem); }

  const TListaObjetos& ListaCOD_CTA() const { return FListaCOD_CTA; }
  const TListaObjetos& ListaCOD_CCUS() const { return FListaCOD_CCUS; }

private:
  TListaObjetos FListaCOD_CTA;
  TListaObjetos FListaCOD_CCUS{false};
  std::unique_ptr<TCOD_CTA> FNaoColetada;
};

}  // namespace escrita::contribuicoes
