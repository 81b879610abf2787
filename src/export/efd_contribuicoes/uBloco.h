#pragma once
// The container of one EFD Contribuições run: the shared data source and the ten block writers,
// wired together, and the file being assembled for the current company.

#include <memory>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TDAOFactory;
class TStringListWriter;

namespace contribuicoes {

class TDaoAgregado;
class TBloco0;
class TBlocoA;
class TBloco9;
class TBlocoC;
class TBlocoD;
class TBlocoP;
class TBloco1;
class TBlocoF;
class TBlocoM;
class TBlocoI;

class TBloco : public TComponent {
  KVT_CLASS(TBloco, TComponent)

public:
  // prWhereEmp: the companies of the whole selection; prCodEmp: the host's company selection. The
  // data source and the writers are components of AOwner (the driver), owned and freed by the
  // container.
  TBloco(TComponent* AOwner, std::vector<int> prWhereEmp, TDateTime prDataIni, TDateTime prDataFim,
         TDAOFactory* prCodEmp);
  ~TBloco() override;

  // Empties what belongs to one company: the lines of every writer and their collections.
  void LimpaDados();

  TDaoAgregado* DaoAgregado() const { return FDaoAgregado; }
  TBloco0* Bloco0() const { return FBloco0; }
  TBlocoA* BlocoA() const { return FBlocoA; }
  TBloco9* Bloco9() const { return FBloco9; }
  TBlocoC* BlocoC() const { return FBlocoC; }
  TBlocoD* BlocoD() const { return FBlocoD; }
  TBlocoP* BlocoP() const { return FBlocoP; }
  TBloco1* Bloco1() const { return FBloco1; }
  TBlocoF* BlocoF() const { return FBlocoF; }
  TBlocoM* BlocoM() const { return FBlocoM; }
  TBlocoI* BlocoI() const { return FBlocoI; }
  TStringListWriter& ListaPrincipal() const { return *FListaPrincipal; }

private:
  TDaoAgregado* FDaoAgregado = nullptr;  // owned
  TBloco0* FBloco0 = nullptr;            // owned
  TBlocoA* FBlocoA = nullptr;            // owned
  TBloco9* FBloco9 = nullptr;            // owned
  TBlocoC* FBlocoC = nullptr;            // owned
  TBlocoD* FBlocoD = nullptr;            // owned
  TBlocoP* FBlocoP = nullptr;            // owned
  TBloco1* FBloco1 = nullptr;            // owned
  TBlocoF* FBlocoF = nullptr;            // owned
  TBlocoM* FBlocoM = nullptr;            // owned
  TBlocoI* FBlocoI = nullptr;            // owned
  std::unique_ptr<TStringListWriter> FListaPrincipal;
};

}  // namespace contribuicoes
}  // namespace escrita
