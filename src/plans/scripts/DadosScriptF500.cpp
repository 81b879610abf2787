#include "plans/scripts/DadosScriptF500.h"

namespace escrita {

void TDadosScriptF500::Inicializa(bool prInsert) {
  FTableName.clear();
  FChaveTroca = 0;
  const TTextoSQL wCodigo = prInsert ? SqlTrocaNulo() : TTextoSQL();
  const TTextoSQL wAliquota = prInsert ? SqlTrocaAliquotaZero() : TTextoSQL();
  const TTextoSQL wValor = prInsert ? SqlTrocaValorZero() : TTextoSQL();
  FCodCSTPIS = wCodigo;
  FCodCSTCOF = wCodigo;
  FCodNatRec = wCodigo;
  FAliqPIS = wAliquota;
  FAliqCofins = wAliquota;
  FBasePIS = wValor;
  FBaseCofins = wValor;
  FVlrPIS = wValor;
  FVlrCofins = wValor;
}

}  // namespace escrita
