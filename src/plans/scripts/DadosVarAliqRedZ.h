#pragma once
// The key of one by-rate row of a Redução Z reading, as the by-rate importer fills it.

namespace escrita {

class TDadosVarAliqRedZ {
public:
  int FCodEmp = 0;
  int FOrdem = 0;
  int FChave = 0;

  void SetCodEmp(int prValor) { FCodEmp = prValor; }
  void SetOrdem(int prValor) { FOrdem = prValor; }
  void SetChave(int prValor) { FChave = prValor; }
};

}  // namespace escrita
