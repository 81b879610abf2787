#pragma once
// Configurations of how the base of the Paraná rate differential of an imported product line is
// composed (OKA_INT_TDIFALIQ; linked to the companies that use them by OKA_INT_TDIFALIQEMP): which of
// the line's values are added and which subtracted, and whether the ICMS of origin is the stored
// line's. Each flag column holds "TRUE" or "FALSE" and has a text and a boolean pair of accessors.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Currency.h"

namespace escrita {

// A TRUE/FALSE text column with its text accessors and the boolean pair Get/Set<Col>_Bool.
#define KVT_COLUNA_TEXTO_BOOL(Col)                                                     \
  KVT_COLUNA_STRING(Col)                                                               \
  bool Get##Col##_Bool() { return FieldByName("BD" #Col).AsBoolean(); }                \
  void Set##Col##_Bool(bool prValor) { Set##Col(prValor ? "TRUE" : "FALSE"); }

class TOKA_INT_TDIFALIQ : public TDAOFactory {
  KVT_CLASS(TOKA_INT_TDIFALIQ, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODIGO)
  // 1: the ICMS of origin is the stored line's BDVLRICMS; anything else: the document's.
  KVT_COLUNA_INTEGER(ICMSORIGINAL)
  KVT_COLUNA_TEXTO_BOOL(SOMANFPROD)
  KVT_COLUNA_TEXTO_BOOL(SOMAIPI)
  KVT_COLUNA_TEXTO_BOOL(SOMAICMS)
  KVT_COLUNA_TEXTO_BOOL(SOMADESPACE)
  KVT_COLUNA_TEXTO_BOOL(SOMAST)
  KVT_COLUNA_TEXTO_BOOL(SOMAVLRSEGURO)
  KVT_COLUNA_TEXTO_BOOL(SOMADESCONTO)
  KVT_COLUNA_TEXTO_BOOL(SOMAABATIMENTO)
  KVT_COLUNA_TEXTO_BOOL(SOMAFRETE)
  KVT_COLUNA_TEXTO_BOOL(SUBNFPROD)
  KVT_COLUNA_TEXTO_BOOL(SUBIPI)
  KVT_COLUNA_TEXTO_BOOL(SUBICMS)
  KVT_COLUNA_TEXTO_BOOL(SUBDESPACE)
  KVT_COLUNA_TEXTO_BOOL(SUBST)
  KVT_COLUNA_TEXTO_BOOL(SUBVLRSEGURO)
  KVT_COLUNA_TEXTO_BOOL(SUBDESCONTO)
  KVT_COLUNA_TEXTO_BOOL(SUBABATIMENTO)
  KVT_COLUNA_TEXTO_BOOL(SUBFRETE)
};

class TOKA_INT_TDIFALIQMGR : public TOKA_INT_TDIFALIQ {
  KVT_CLASS(TOKA_INT_TDIFALIQMGR, TOKA_INT_TDIFALIQ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_INT_TDIFALIQ)

  // "dmYKEmpresaCadastro" with prCad, else "dmYKEmpresaConsulta"; dataset "tbOKA_INT_TDIFALIQ".
  static TOKA_INT_TDIFALIQMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // A new configuration code from the application server.
  int GetCodigo_Servidor(int prCodigo);
  // Opens the configurations linked to company prEmpresa (every configuration with 0).
  void GetConsulta(int prEmpresa);

  // The composed base of a product line (the current row of prLinha: BDVLRITEM, BDVLRIPI,
  // BDVLRICMS, BDVLRDESPACESSORIA, BDVLRST, BDVLRSEGURO, BDVLRDESC, BDVLRABATNT, BDVLRFRETE) by
  // the current configuration row: each value whose SOMA flag is on added, then each whose SUB flag
  // is on subtracted; 0 when no configuration is open.
  Currency GetValorComposto(TDAOFactory& prLinha);
  // Whether the ICMS of origin is the stored line's (a configuration row with BDICMSORIGINAL 1).
  bool UsaICMSOriginal();
};

}  // namespace escrita
