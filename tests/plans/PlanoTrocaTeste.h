#pragma once
// Plan rows and composed bases stored as the plan screen stores them, for the tests of the plan
// manager and its appliers.

#include <functional>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TComponent;
class TOKA_BASE_TPLANOACOESTROCAMGR;

namespace teste {

using TAjustePlano = std::function<void(TOKA_BASE_TPLANOACOESTROCAMGR&)>;

// Stores row prChave of plan prPlano for every kind of entry: the series filter prSerie (none when
// empty), what prAjuste sets, then its filter count (unless prConta is false).
void GravaLinhaPlano(TComponent& prDono, int prPlano, int prChave, const std::string& prSerie,
                     const TAjustePlano& prAjuste, bool prConta = true);

// Sets a column of the row being edited by its name.
void ColunaPlano(TOKA_BASE_TPLANOACOESTROCAMGR& prLinha, const char* prColuna, const Variant& prValor);

// The amounts row prChave of plan prPlano adds to (prSoma) or subtracts from the composed base of
// prImposto, as the base dialog stores them.
void GravaBaseComposta(TComponent& prDono, int prPlano, int prChave, TImpostoTroca prImposto, bool prSoma,
                       const std::vector<const char*>& prColunas);

// Registries as their screens save them: a nature of operation (classified by its CFOP), an NCM, a
// participant (its state registration when given, inactive when asked).
void NovaNaturezaPlano(TComponent& prDono, int prCodigo);
void NovoNCMPlano(TComponent& prDono, int prCodigo, const std::string& prClassificacao);
void NovoParticipantePlano(TComponent& prDono, int prCodigo, const std::string& prDoc, const std::string& prIE = "",
                           bool prInativo = false);

}  // namespace teste
}  // namespace escrita
