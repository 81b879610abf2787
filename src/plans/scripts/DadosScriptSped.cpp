#include "plans/scripts/DadosScriptSped.h"

namespace escrita {

TDadosScriptSped::TDadosScriptSped(TComponent* prOwner) : TDadosScriptPadrao(prOwner) { NovoFiltro(); }

void TDadosScriptSped::Inicializa(bool prInsert) {
  TableName.clear();
  FChaveTroca = 0;
  FAliqICMSNovaSped = TTextoSQL();
  NovoFiltro();
  const TTextoSQL wCodigo = prInsert ? SqlTrocaNulo() : TTextoSQL();
  const TTextoSQL wAliquota = prInsert ? SqlTrocaAliquotaZero() : TTextoSQL();
  const TTextoSQL wValor = prInsert ? SqlTrocaValorZero() : TTextoSQL();
  FIndFrete = wCodigo;
  FIndFreteC100 = wCodigo;
  FCodNatF = wCodigo;
  FCodCSTPIS = wCodigo;
  FCodCSTCOF = wCodigo;
  FCodCSTICMS = wCodigo;
  FCodNatBC = wCodigo;
  FCodNatRec = wCodigo;
  FAliqPIS = wAliquota;
  FAliqCofins = wAliquota;
  FAliqICMS = wAliquota;
  FBasePIS = wValor;
  FBaseCofins = wValor;
  FBaseICMS = wValor;
  FVlrPIS = wValor;
  FVlrCofins = wValor;
  FVlrICMS = wValor;
}

}  // namespace escrita
