#pragma once
// The amounts a composed tax base is computed from: as numbers for an item being imported
// (TValoresCalcBC), as column texts for a statement over stored rows (TValoresCalcBCSql), and the
// freight, toll and rate-differential amounts an importer hands over with an item
// (TDadosComplementares).

#include <span>
#include <string>
#include <string_view>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"

namespace escrita {

// The amounts of one item or product line. A new object holds 0 in every amount and an empty
// quantity; the filler sets what it knows. A caller that cannot supply an amount may write
// NaoInformado (-1): the base resolver then leaves that amount out.
class TValoresCalcBC {
public:
  static constexpr int NaoInformado = -1;

  // One amount by name: how the resolver reads and writes it.
  struct TPropriedade {
    std::string_view Nome;
    Currency (*Ler)(const TValoresCalcBC&);
    void (*Gravar)(TValoresCalcBC&, Currency);
  };

  // The 27 amounts in declaration order (the order in which a composed base visits them).
  static std::span<const TPropriedade> Propriedades();
  // The amount of that name (compared without regard to case), nullptr when there is none.
  static const TPropriedade* Propriedade(std::string_view prNome);

  // The amount of that name; the quantity text reads as a number (0 when it is not one). False,
  // with prValor untouched, for a name that is not an amount.
  bool GetValor(std::string_view prNome, Currency& prValor) const;
  // Writes the amount of that name (the quantity as its plain text); false for a name that is not
  // an amount.
  bool SetValor(std::string_view prNome, Currency prValor);

  Currency VlrNFPROD;
  Currency VlrDESPACE;
  Currency VlrFRETE;
  Currency VlrIPI;
  Currency VlrST;
  Currency VALNTRIBST;
  Currency ICMSRETENT;
  Currency VlrREDBC;
  Currency VlrDESC;
  Currency VlrABATNT;
  Currency VlrBASEISS;
  Currency VlrICMS;
  Currency VlrISS;
  Currency VlrPedagio;
  Currency VlrBCICMSST;
  Currency VlrICMSSTRet;
  Currency VlrICMSEfetivo;
  Currency VlrVlrSEGURO;
  Currency VlrFCP;
  Currency VlrICMSCONC;
  Currency VlrBCICMS;
  Currency VlrICMSOriginal;
  Currency VlrIPIOriginal;
  std::string VlrQtd;  // the quantity, as text
  Currency VlrICMSMONORETANT;
  Currency VlrICMSMONO;
  Currency VlrICMSDIFAL;

  void SetVlrSEGURO(Currency prValor) { VlrVlrSEGURO = prValor; }
  void SetVlrFCP(Currency prValor) { VlrFCP = prValor; }
  void SetVlrICMSCONC(Currency prValor) { VlrICMSCONC = prValor; }
  void SetVlrBCICMS(Currency prValor) { VlrBCICMS = prValor; }
  void SetVlrICMSOriginal(Currency prValor) { VlrICMSOriginal = prValor; }
  void SetVlrIPIOriginal(Currency prValor) { VlrIPIOriginal = prValor; }
  void SetVlrQtd(const std::string& prValor) { VlrQtd = prValor; }
  void SetVlrICMSMONORETANT(Currency prValor) { VlrICMSMONORETANT = prValor; }
  void SetVlrICMSMONO(Currency prValor) { VlrICMSMONO = prValor; }
  void SetVlrICMSDIFAL(Currency prValor) { VlrICMSDIFAL = prValor; }
};

// For each amount, the column (or expression) of the row being rewritten that stands for it in a
// composed-base expression; an empty text leaves the amount out. Created empty.
class TValoresCalcBCSql {
public:
  struct TPropriedade {
    std::string_view Nome;
    TTextoSQL TValoresCalcBCSql::*Campo;
  };

  // The 26 texts in declaration order (the order in which a composed-base expression visits them).
  static std::span<const TPropriedade> Propriedades();
  // The text of that name (compared without regard to case), nullptr for a name that is not one.
  const TTextoSQL* GetTexto(std::string_view prNome) const;

  TTextoSQL VlrNFPROD;
  TTextoSQL VlrDESPACE;
  TTextoSQL VlrFRETE;
  TTextoSQL VlrIPI;
  TTextoSQL VlrST;
  TTextoSQL VlrREDBC;
  TTextoSQL VlrDESC;
  TTextoSQL VlrBASEISS;
  TTextoSQL VlrICMS;
  TTextoSQL VlrDESCONTO;
  TTextoSQL VlrAbatnt;
  TTextoSQL VlrISS;
  TTextoSQL VlrPedagio;
  TTextoSQL VlrBCICMSST;
  TTextoSQL VlrICMSSTRet;
  TTextoSQL VlrICMSEfetivo;
  TTextoSQL VlrVlrSEGURO;
  TTextoSQL VLRFCP;
  TTextoSQL VLRICMSCONC;
  TTextoSQL VlrICMSOriginal;
  TTextoSQL VlrIPIOriginal;
  TTextoSQL VlrBCICMS;
  TTextoSQL VlrQtd;
  TTextoSQL VlrICMSMONORETANT;
  TTextoSQL VlrICMSMONO;
  TTextoSQL VlrICMSDIFAL;

  void SetVlrNFPROD(const TTextoSQL& prValor) { VlrNFPROD = prValor; }
  void SetVlrDESPACE(const TTextoSQL& prValor) { VlrDESPACE = prValor; }
  void SetVlrFRETE(const TTextoSQL& prValor) { VlrFRETE = prValor; }
  void SetVlrIPI(const TTextoSQL& prValor) { VlrIPI = prValor; }
  void SetVlrST(const TTextoSQL& prValor) { VlrST = prValor; }
  void SetVlrREDBC(const TTextoSQL& prValor) { VlrREDBC = prValor; }
  void SetVlrDESC(const TTextoSQL& prValor) { VlrDESC = prValor; }
  void SetVlrICMS(const TTextoSQL& prValor) { VlrICMS = prValor; }
  void SetVlrDESCONTO(const TTextoSQL& prValor) { VlrDESCONTO = prValor; }
  void SetVlrAbatnt(const TTextoSQL& prValor) { VlrAbatnt = prValor; }
  void SetVlrISS(const TTextoSQL& prValor) { VlrISS = prValor; }
  void SetVlrPedagio(const TTextoSQL& prValor) { VlrPedagio = prValor; }
  void SetVlrBCICMSST(const TTextoSQL& prValor) { VlrBCICMSST = prValor; }
  void SetVlrSEGURO(const TTextoSQL& prValor) { VlrVlrSEGURO = prValor; }
  void SetVLRFCP(const TTextoSQL& prValor) { VLRFCP = prValor; }
  void SetVLRICMSCONC(const TTextoSQL& prValor) { VLRICMSCONC = prValor; }
  void SetVlrICMSOriginal(const TTextoSQL& prValor) { VlrICMSOriginal = prValor; }
  void SetVlrIPIOriginal(const TTextoSQL& prValor) { VlrIPIOriginal = prValor; }
  void SetVlrBCICMS(const TTextoSQL& prValor) { VlrBCICMS = prValor; }
  void SetVlrQtd(const TTextoSQL& prValor) { VlrQtd = prValor; }
  void SetVlrICMSMONORETANT(const TTextoSQL& prValor) { VlrICMSMONORETANT = prValor; }
  void SetVlrICMSMONO(const TTextoSQL& prValor) { VlrICMSMONO = prValor; }
  void SetVlrICMSDIFAL(const TTextoSQL& prValor) { VlrICMSDIFAL = prValor; }
};

// The freight, toll and rate-differential amounts of an item being imported.
struct TDadosComplementares {
  Currency VlrFrete;
  Currency VlrPedagio;
  Currency vlrIcmsDifal;

  // Freight and toll become not given (-1); the rate differential is kept.
  void Inicializa() {
    VlrFrete = TValoresCalcBC::NaoInformado;
    VlrPedagio = TValoresCalcBC::NaoInformado;
  }
};

}  // namespace escrita
