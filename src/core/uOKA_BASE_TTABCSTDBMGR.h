#pragma once
// The CST registries of ICMS, IPI, PIS and COFINS (OKA_BASE_TTABCSTICMS, OKA_BASE_TTABCSTIPI,
// OKA_BASE_TTABCSTPIS, OKA_BASE_TTABCSTCOF): registry code -> CST text. A registry is asked for by
// a code kind of the application, which says which side's codes it offers:
//   138 COFINS of exits, 139 COFINS of entries, 140 PIS of exits, 141 PIS of entries,
//   142 IPI of exits, 143 IPI of entries (any other kind: every code).
// PIS and COFINS codes below 50 are those of exits, 50 and above those of entries; IPI codes below
// 50 are those of entries, 50 and above those of exits. One registry per class and kind serves a
// consultation list.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TObjListaDAOConsulta;

// Code kinds of the CST registries.
constexpr int cTipoCodigoCSTCOFSaida = 138;
constexpr int cTipoCodigoCSTCOFEntrada = 139;
constexpr int cTipoCodigoCSTPISSaida = 140;
constexpr int cTipoCodigoCSTPISEntrada = 141;
constexpr int cTipoCodigoCSTIPISaida = 142;
constexpr int cTipoCodigoCSTIPIEntrada = 143;

class TOKA_BASE_TTABCSTPADRAOMGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCSTPADRAOMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // The code kind the rows were loaded for (0: every code).
  int GetTipoCodigo() const { return FTipoCodigo; }
  // Loads the codes the kind offers, by code.
  void CarregaCodigos(int prTipoCodigo);
  // The CST text of a registry code, empty when it is not among the rows loaded.
  std::string GetCST(int prCodigo);
  // Opens the codes of the registry that hold the CST prCST (blanks around either ignored) other
  // than prCodigo, the code being edited (Null: a new code, none left out).
  void GetSelect_Edit_MesmoCST(const Variant& prCodigo, const std::string& prCST);

protected:
  // Column of the registry code and of the CST text ("BDCODCSTPIS", "BDCSTPIS" ...).
  virtual std::string CampoCodigo() const = 0;
  virtual std::string CampoCST() const = 0;
  // The condition on the CST text (as a number) of the codes of a kind, empty for every code.
  virtual std::string CondicaoTipo(int prTipoCodigo) const;
  // The registry of class T and kind prTipoCodigo in the list, or a new one owned by prOwner,
  // loaded and added to it; nullptr for a nil list.
  template <class T>
  static T* GetDAOTipo(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prTipoCodigo);

  int FTipoCodigo = 0;
};

#define ESCRITA_REGISTRO_CST(Imposto)                                                                   \
  class TOKA_BASE_TTABCST##Imposto##MGR : public TOKA_BASE_TTABCSTPADRAOMGR {                             \
    KVT_CLASS(TOKA_BASE_TTABCST##Imposto##MGR, TOKA_BASE_TTABCSTPADRAOMGR)                                \
                                                                                                        \
  public:                                                                                               \
    KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCSTPADRAOMGR)                                                     \
    static TOKA_BASE_TTABCST##Imposto##MGR* CreateMgr(TComponent* prOwner, bool prCad);                   \
    static TOKA_BASE_TTABCST##Imposto##MGR* GetDAO(TComponent* prOwner, TObjListaDAOConsulta* prLista,   \
                                                   int prTipoCodigo);                                   \
                                                                                                        \
  protected:                                                                                            \
    std::string CampoCodigo() const override { return "BDCODCST" #Imposto; }                            \
    std::string CampoCST() const override { return "BDCST" #Imposto; }                                  \
    std::string CondicaoTipo(int prTipoCodigo) const override;                                          \
  };

ESCRITA_REGISTRO_CST(ICMS)
ESCRITA_REGISTRO_CST(IPI)
ESCRITA_REGISTRO_CST(PIS)
ESCRITA_REGISTRO_CST(COF)

#undef ESCRITA_REGISTRO_CST

}  // namespace escrita
