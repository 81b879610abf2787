#pragma once
// Original taxes of incoming (OKA_EMP_TMOVPROENTIMPORI) and outgoing (OKA_EMP_TMOVPROSAIIMPORI)
// product lines, bound to their tables. The incoming rows are kept per entry, written with their
// item during imports, and the CFOP segregation refills them for the entries it re-creates; the
// outgoing ones are staged in the session table of a bulk import and copied by the commit of the exits.

#include "entries/items/uOKA_EMP_TMOVPROPADRAOIMPORI.h"

namespace escrita {

class TOKA_EMP_TMOVPROENTIMPORI : public TOKA_EMP_TMOVPROPADRAOIMPORIMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROENTIMPORI, TOKA_EMP_TMOVPROPADRAOIMPORIMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOIMPORIMGR)
};

class TOKA_EMP_TMOVPROENTIMPORIMGR : public TOKA_EMP_TMOVPROENTIMPORI {
  KVT_CLASS(TOKA_EMP_TMOVPROENTIMPORIMGR, TOKA_EMP_TMOVPROENTIMPORI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROENTIMPORI)

  // Table OKA_EMP_TMOVPROENTIMPORI (its session table with prHugeFileForTpIntegracao, in packets
  // of 2000), dataset "tbOKA_EMP_TMOVPROENTIMPORI"; tpIntegracao with prIntegracao, opened without
  // a session table on the empty structure extended with the working columns of an import.
  static TOKA_EMP_TMOVPROENTIMPORIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                                 bool prHugeFileForTpIntegracao = false);
  std::string GetSQLCache() override;
};

class TOKA_EMP_TMOVPROSAIIMPORI : public TOKA_EMP_TMOVPROPADRAOIMPORIMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROSAIIMPORI, TOKA_EMP_TMOVPROPADRAOIMPORIMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOIMPORIMGR)
};

class TOKA_EMP_TMOVPROSAIIMPORIMGR : public TOKA_EMP_TMOVPROSAIIMPORI {
  KVT_CLASS(TOKA_EMP_TMOVPROSAIIMPORIMGR, TOKA_EMP_TMOVPROSAIIMPORI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROSAIIMPORI)

  // As the incoming one, over OKA_EMP_TMOVPROSAIIMPORI ("TMP_OKA_EMP_TMOVSAIIMPORI_TEMP").
  static TOKA_EMP_TMOVPROSAIIMPORIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                                 bool prHugeFileForTpIntegracao = false);
  std::string GetSQLCache() override;
  // Staged rows are copied by the commit of the exits session (its table registry), not here.
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
  std::string GetSQLInconsistencias() override { return std::string(); }
};

}  // namespace escrita
