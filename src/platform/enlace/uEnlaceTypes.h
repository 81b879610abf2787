#pragma once
// Enumerations declared by the connection module's shared types and offered in this module's
// lists. They live in their own namespace: two of them share names (and value names) with
// enumerations of uYKTypes.h and are distinct types, which the combo fill tells apart.

namespace escrita::enlace {

// Generation kind of the GIA-ES.
enum TTipoGiaESGer : int { tgeNormal, tgeFundap, tgeSemFundap };

// Function of the signer of the summary map.
enum TTipoMapaResumoFuncao : int { tmrfContador, tmrfResponsavel };

// Regime of the company used by an assessment (company registry, accrual, cash).
enum TTipoRegimeEmpresa : int { treCadastroEmpresa, treCompetencia, treRegimeCaixa };

// Indicator of the Florianópolis ISS declaration.
enum TTipoIndicadorISSFlorianopolis : int { tiifPJ, tiifST, tiifAjustes };

// Schooling level.
enum TTipoEscolaridade : int {
  teAnalfabeto,  // 0
  teAte5AnoIncompleto,  // 1
  te5AnoCompleto,  // 2
  te6Ao9AnoIncompleto,  // 3
  teFundamentalCompleto,  // 4
  teMedioIncompleto,  // 5
  teMedioCompleto,  // 6
  teSuperiorIncompleto,  // 7
  teSuperiorCompleto,  // 8
  teMestrado,  // 9
  teDoutorado,  // 10
  tePosGraduado,  // 11
  tePosDoutorado,  // 12
  teNaoInformado,  // 13
};

// Same values as escrita::TTipoAtividadeSped.
enum TTipoAtividadeSped : int { taInd, taOut };

// Same values as escrita::TTipoDeclaranteDmed.
enum TTipoDeclaranteDmed : int { tdNaoSeAplica, tdPrestador, tdOperadora, tdPrestadorOperadora };

}  // namespace escrita::enlace
