#pragma once
// The rewrites the exchange-plan builders apply to conditions they reuse (the screen's selection,
// the plan-row filters): each works on program text only, never inside a quoted literal, so a
// species, series or screen value holding "where", "lanfil.", "BDCODNAT", a marker or a column
// name stays one literal and changes nothing else.

#include <string_view>

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// Every occurrence of prDe outside quoted literals replaced by prPara (exact, case-sensitive).
TTextoSQL TrocaForaDeLiterais(const TTextoSQL& prTexto, TTextoSQL::TTrecho prDe, TTextoSQL::TTrecho prPara);
// The same with a program-built replacement (a name checked by Identificador, a typed value).
TTextoSQL TrocaForaDeLiterais(const TTextoSQL& prTexto, std::string_view prDe, const TTextoSQL& prPara);
// The same, letters matching in either case (ASCII).
TTextoSQL TrocaForaDeLiteraisSemCaixa(const TTextoSQL& prTexto, std::string_view prDe, const TTextoSQL& prPara);

// Every "where" turned into "and": the selection joined to a WHERE of the statement's own.
TTextoSQL WhereComoAnd(const TTextoSQL& prTexto);
// WhereComoAnd, then every "lanfil." turned into "lan.": the selection over the header alias lan.
TTextoSQL WhereSobreLan(const TTextoSQL& prTexto);

// The header part of the selection: the text without the section that runs from the first
// "/*FiltItens*/" marker to the end of the next one (only the first marker goes when there is no
// second); empty when the text holds no marker.
TTextoSQL ParteCabecalhoFiltItens(const TTextoSQL& prTexto);

// The selection without its nature condition: when the text holds "BDCODNAT" (any case), the
// stretch from five characters before the nearest "(" in front of the word up to the first ")" at
// or after it goes (the connecting " and " with it). A text without the word, or without those
// parentheses around it, stays whole.
TTextoSQL fRemoveCODNAT(const TTextoSQL& prTexto);

// The combined filter conditions (" and " + header + " and " + item + " and " + product parts) with
// the item's and the product line's ICMS tax-situation conditions made one alternative: the
// item's code for an item without product lines, the line's code otherwise. The text stays as it
// is unless it holds both "itens.bdcodcsticms" and "pro.bdcodcsticms".
TTextoSQL UneCSTICMSItemProduto(const TTextoSQL& prTexto);

}  // namespace escrita
