#pragma once
// The accounting integration of the DIPJ: the records that come from the company's bookkeeping,
// made by the accounting product from the declaration's answers. Here its interface, and the
// stand-in used when no accounting product is installed: no lines, and one informative item
// saying so.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

namespace escrita {

class TComponent;
class TInconsistencias_KVT;

// The 24 inputs of the integration, in the order it takes them.
struct TDadosIntegracaoDIPJ {
  int Empresa = 0;
  int Ano = 0;
  int MesInicial = 0;
  int MesFinal = 0;
  int FormaTributacao = 0;     // item index of the form of taxation
  int Trimestral = 0;          // 1 quarterly assessment, else 0
  int TipoApuracao = 0;        // from the registry's bdtipoapuracao: 0 gives 2, 1 gives 1, else 0
  int AvaliacaoEstoque = 0;
  int TotalSCP = 0;
  int EntidadeIsenta = 0;
  int SobreReceitaBruta = 0;
  int FormaEscrituracao = 0;
  int Reservado = 0;           // always 0
  int AlteracaoCapital = 0;
  int FuncionariosInicio = 0;
  int FuncionariosFim = 0;
  int NumFolhasDiario = 0;
  int NumDiario = 0;
  Currency AliqReducao;
  bool IgnoraZeramento = false;
  bool Retificadora = false;
  bool AtividadeRural = false;
  std::string RegistroDiario;
  std::string Pasta;
};

class TIntegracaoDIPJ {
public:
  virtual ~TIntegracaoDIPJ() = default;
  // Produces the lines and fills the inconsistency list.
  virtual void Executar(bool prFlag1, bool prFlag2) = 0;
  // The lines made, each a DIPJ record beginning with its register code.
  virtual const std::vector<std::string>& GetArquivoExportar() const = 0;
  // Its inconsistency list (nullptr: none).
  virtual TInconsistencias_KVT* GetInconsistencias() = 0;
};

// Makes the integration for a run (owner: the DIPJ manager).
using TFabricaIntegracaoDIPJ =
    std::function<std::unique_ptr<TIntegracaoDIPJ>(TComponent* prOwner, const TDadosIntegracaoDIPJ& prDados)>;

// The integration when no accounting product is installed.
class TIntegracaoDIPJIndisponivel : public TIntegracaoDIPJ {
public:
  static constexpr const char* cMensagem = "Dados contábeis não exportados: integração contábil indisponível.";
  explicit TIntegracaoDIPJIndisponivel(TComponent* prOwner);
  ~TIntegracaoDIPJIndisponivel() override;
  void Executar(bool prFlag1, bool prFlag2) override;
  const std::vector<std::string>& GetArquivoExportar() const override { return FLinhas; }
  TInconsistencias_KVT* GetInconsistencias() override { return FLista.get(); }

private:
  std::vector<std::string> FLinhas;
  std::unique_ptr<TInconsistencias_KVT> FLista;
};

}  // namespace escrita
