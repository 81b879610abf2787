#pragma once
// The interpreter of observation templates: an observation whose text holds "*" is a template, and
// each marker in it, a name between two asterisks, is replaced by the value the caller handed for
// that name. The same interpreter fills the items of the entries an observation is replaced on and
// the lines by CFOP of the Redução Z readings an import writes.
//
// Markers (upper or lower case, no blanks inside):
//   entries (the item and its entry)
//     *NUMDOC*        document number          *VLRCONTAB*     accounting value
//     *PISRET*        PIS withheld             *COFINSRET*     COFINS withheld
//     *CSLLRET*       social contribution withheld
//   goods items
//     *BASEICMS* *VLRICMS* *ISENTASICMS* *OUTRASICMS*   ICMS base, value, exempt and other
//     *BASEIPI* *VLRIPI* *ISENTASIPI* *OUTRASIPI*       IPI base, value, exempt and other
//     *BASEST* *VLRST*                                  ICMS-ST base and value
//     *REDBC*         reduced-base difference  *OUTROSIMP*     other taxes
//     *SUBSTITUTO* *SUBSTITUIDO*                        substitute and substituted tax
//   incoming goods items, besides
//     *DIFALIQ*       rate differential        *ICMSRET*       ICMS withheld
//     *CREDDCIP*      DCIP credit              *ANTECIPADO*    anticipated ICMS
//   service items
//     *BASEISS* *VLRISS* *ISENTASISS* *OUTRASISS*       ISS base, value, exempt and other
//     *BASEIR* *VLRIR*                                  income tax base and value
//     *INSSRET*       INSS withheld            *ISSRET*        ISS withheld
//   Redução Z readings (the line by CFOP and its reading)
//     *VLRST*         ST value of the line     *GTINICIAL*     initial grand total
//     *GTFINAL*       final grand total        *CUPOMINI*      first coupon
//     *CUPOMFIM*      last coupon              *CRZ*           reduction counter
// Amounts are written as "1.234,56"; counters, coupons and grand totals (whole numbers) as digits;
// the document number as stored. A marker the caller handed no value for, and an asterisk that
// opens no marker, stay as typed. The text is cut at cTamanhoObservacao characters, the width of
// the observation columns.

#include <cstddef>
#include <map>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TInterpretaObservacaoMGR : public TObject {
public:
  static constexpr std::size_t cTamanhoObservacao = 500;

  explicit TInterpretaObservacaoMGR(TComponent* /*prOwner*/ = nullptr) {}

  // Whether the text is a template (holds "*").
  static bool EModelo(const std::string& prTexto) { return prTexto.find('*') != std::string::npos; }

  void SetValor(const std::string& prMarcador, Currency prValor);
  void SetInteiro(const std::string& prMarcador, long long prValor);
  void SetTexto(const std::string& prMarcador, const std::string& prValor);
  // Forgets every value handed (one interpreter serves row after row).
  void Limpa() { FValores.clear(); }

  // The template with its markers replaced.
  std::string GetObservacao(const std::string& prModelo) const;

  // prTexto cut at prMaximo characters (UTF-8), never inside a character.
  static std::string Corta(const std::string& prTexto, std::size_t prMaximo = cTamanhoObservacao);

private:
  std::map<std::string, std::string> FValores;  // marker in upper case -> text written
};

}  // namespace escrita
