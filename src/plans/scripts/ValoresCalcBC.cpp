#include "plans/scripts/ValoresCalcBC.h"

#include <array>

#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ValoresCalcBC_ {

#define VALORESCALCBC_AMOUNT(Nome)                                                   \
  TValoresCalcBC::TPropriedade {                                                    \
    #Nome, [](const TValoresCalcBC& o) { return o.Nome; },                          \
        [](TValoresCalcBC& o, Currency v) { o.Nome = v; }                           \
  }

Currency LerQuantidade(const TValoresCalcBC& prValores) {
  Currency w;
  return Currency::TryParse(prValores.VlrQtd, w) ? w : Currency();
}

const std::array<TValoresCalcBC::TPropriedade, 27> cPropriedades = {
    VALORESCALCBC_AMOUNT(VlrNFPROD),
    VALORESCALCBC_AMOUNT(VlrDESPACE),
    VALORESCALCBC_AMOUNT(VlrFRETE),
    VALORESCALCBC_AMOUNT(VlrIPI),
    VALORESCALCBC_AMOUNT(VlrST),
    VALORESCALCBC_AMOUNT(VALNTRIBST),
    VALORESCALCBC_AMOUNT(ICMSRETENT),
    VALORESCALCBC_AMOUNT(VlrREDBC),
    VALORESCALCBC_AMOUNT(VlrDESC),
    VALORESCALCBC_AMOUNT(VlrABATNT),
    VALORESCALCBC_AMOUNT(VlrBASEISS),
    VALORESCALCBC_AMOUNT(VlrICMS),
    VALORESCALCBC_AMOUNT(VlrISS),
    VALORESCALCBC_AMOUNT(VlrPedagio),
    VALORESCALCBC_AMOUNT(VlrBCICMSST),
    VALORESCALCBC_AMOUNT(VlrICMSSTRet),
    VALORESCALCBC_AMOUNT(VlrICMSEfetivo),
    VALORESCALCBC_AMOUNT(VlrVlrSEGURO),
    VALORESCALCBC_AMOUNT(VlrFCP),
    VALORESCALCBC_AMOUNT(VlrICMSCONC),
    VALORESCALCBC_AMOUNT(VlrBCICMS),
    VALORESCALCBC_AMOUNT(VlrICMSOriginal),
    VALORESCALCBC_AMOUNT(VlrIPIOriginal),
    TValoresCalcBC::TPropriedade{"VlrQtd", &LerQuantidade,
                                 [](TValoresCalcBC& o, Currency v) { o.VlrQtd = v.ToString('.'); }},
    VALORESCALCBC_AMOUNT(VlrICMSMONORETANT),
    VALORESCALCBC_AMOUNT(VlrICMSMONO),
    VALORESCALCBC_AMOUNT(VlrICMSDIFAL),
};

#undef VALORESCALCBC_AMOUNT

#define VALORESCALCBCSQL_TEXT(Nome) TValoresCalcBCSql::TPropriedade{#Nome, &TValoresCalcBCSql::Nome}

const std::array<TValoresCalcBCSql::TPropriedade, 26> cPropriedadesSql = {
    VALORESCALCBCSQL_TEXT(VlrNFPROD),       VALORESCALCBCSQL_TEXT(VlrDESPACE),
    VALORESCALCBCSQL_TEXT(VlrFRETE),        VALORESCALCBCSQL_TEXT(VlrIPI),
    VALORESCALCBCSQL_TEXT(VlrST),           VALORESCALCBCSQL_TEXT(VlrREDBC),
    VALORESCALCBCSQL_TEXT(VlrDESC),         VALORESCALCBCSQL_TEXT(VlrBASEISS),
    VALORESCALCBCSQL_TEXT(VlrICMS),         VALORESCALCBCSQL_TEXT(VlrDESCONTO),
    VALORESCALCBCSQL_TEXT(VlrAbatnt),       VALORESCALCBCSQL_TEXT(VlrISS),
    VALORESCALCBCSQL_TEXT(VlrPedagio),      VALORESCALCBCSQL_TEXT(VlrBCICMSST),
    VALORESCALCBCSQL_TEXT(VlrICMSSTRet),    VALORESCALCBCSQL_TEXT(VlrICMSEfetivo),
    VALORESCALCBCSQL_TEXT(VlrVlrSEGURO),    VALORESCALCBCSQL_TEXT(VLRFCP),
    VALORESCALCBCSQL_TEXT(VLRICMSCONC),     VALORESCALCBCSQL_TEXT(VlrICMSOriginal),
    VALORESCALCBCSQL_TEXT(VlrIPIOriginal),  VALORESCALCBCSQL_TEXT(VlrBCICMS),
    VALORESCALCBCSQL_TEXT(VlrQtd),          VALORESCALCBCSQL_TEXT(VlrICMSMONORETANT),
    VALORESCALCBCSQL_TEXT(VlrICMSMONO),     VALORESCALCBCSQL_TEXT(VlrICMSDIFAL),
};

#undef VALORESCALCBCSQL_TEXT

}  // namespace ValoresCalcBC_

std::span<const TValoresCalcBC::TPropriedade> TValoresCalcBC::Propriedades() {
  return ValoresCalcBC_::cPropriedades;
}

const TValoresCalcBC::TPropriedade* TValoresCalcBC::Propriedade(std::string_view prNome) {
  for (const TPropriedade& p : ValoresCalcBC_::cPropriedades)
    if (SameText(p.Nome, prNome)) return &p;
  return nullptr;
}

bool TValoresCalcBC::GetValor(std::string_view prNome, Currency& prValor) const {
  const TPropriedade* p = Propriedade(prNome);
  if (!p) return false;
  prValor = p->Ler(*this);
  return true;
}

bool TValoresCalcBC::SetValor(std::string_view prNome, Currency prValor) {
  const TPropriedade* p = Propriedade(prNome);
  if (!p) return false;
  p->Gravar(*this, prValor);
  return true;
}

std::span<const TValoresCalcBCSql::TPropriedade> TValoresCalcBCSql::Propriedades() {
  return ValoresCalcBC_::cPropriedadesSql;
}

const TTextoSQL* TValoresCalcBCSql::GetTexto(std::string_view prNome) const {
  for (const TPropriedade& p : ValoresCalcBC_::cPropriedadesSql)
    if (SameText(p.Nome, prNome)) return &(this->*p.Campo);
  return nullptr;
}

}  // namespace escrita
