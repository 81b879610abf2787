#pragma once
// Internal to the data-access layer: the journal of a unit of work that writes rows, shared by the
// posting and the import-staging units.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DadosDAO.h"

namespace escrita {

// Rows marked as written inside one unit of work. When the unit rolls back they become pending
// again (and the deletions are queued again), so that memory never claims rows the database lost.
// A unit that joined a transaction the caller opened hands its journal to the connection, which
// undoes the marks when that transaction rolls back. Marks name their object through its life
// token and their row by id, so that an object freed (or a row dropped) meanwhile is skipped.
struct TDiarioGravacao {
  struct TMarca {
    std::weak_ptr<char> Vida;
    TDadosDAO* Dados;
    uint64_t Id;
    TEstadoRegistro Estado;
    std::vector<Variant> Originais;  // kept for updated rows only
  };
  struct TExclusao {
    std::weak_ptr<char> Vida;
    TDadosDAO* Dados;
    std::unique_ptr<TRegistro> Registro;
  };
  std::vector<TMarca> Marcas;
  std::vector<TExclusao> Excluidos;

  bool Vazio() const { return Marcas.empty() && Excluidos.empty(); }

  void Desfaz() {
    std::unordered_map<TDadosDAO*, std::unordered_map<uint64_t, TRegistro*>> wLinhas;
    for (auto it = Marcas.rbegin(); it != Marcas.rend(); ++it) {
      auto wVida = it->Vida.lock();
      if (!wVida) continue;
      auto wPos = wLinhas.find(it->Dados);
      if (wPos == wLinhas.end()) {
        wPos = wLinhas.emplace(it->Dados, std::unordered_map<uint64_t, TRegistro*>{}).first;
        for (auto& r : it->Dados->Registros) wPos->second[r->Id] = r.get();
      }
      auto wReg = wPos->second.find(it->Id);
      if (wReg == wPos->second.end()) continue;
      TRegistro& r = *wReg->second;
      r.Pendente = true;
      r.Estado = it->Estado;
      if (it->Estado == erAlterado)
        r.Originais = std::move(it->Originais);
      else if (it->Estado == erInserido)
        r.Originais.assign(r.Valores.size(), Variant());
      it->Dados->VisaoValida = false;
    }
    for (auto& e : Excluidos)
      if (auto wVida = e.Vida.lock()) e.Dados->Excluidos.push_back(std::move(e.Registro));
    Marcas.clear();
    Excluidos.clear();
  }
};

// The journal of the unit of work open on this thread (nullptr outside one).
extern thread_local TDiarioGravacao* tDiario;

// Opens the journal of a unit of work (the outermost scope owns it); without Confirma, leaving
// the scope puts the rows it marked back as pending. Inside a transaction the caller opened, the
// unit runs under a savepoint, so that a failed unit leaves nothing of itself in that transaction.
class TEscopoDiario {
public:
  explicit TEscopoDiario(TConexaoBanco& prConexao) : FConexao(prConexao) {
    if (tDiario) return;
    tDiario = &FDiario;
    FDono = true;
    FExterna = FConexao.InTransaction();
    if (FExterna) FConexao.ExecSQL("SAVEPOINT SP_DAO_GRAVACAO");
  }
  ~TEscopoDiario() {
    if (!FDono) return;
    tDiario = nullptr;
    if (!FConfirmado) {
      if (FExterna) {
        try {
          FConexao.ExecSQL("ROLLBACK TO SAVEPOINT SP_DAO_GRAVACAO");
        } catch (...) {
        }
      }
      FDiario.Desfaz();
      return;
    }
    if (FExterna && !FDiario.Vazio()) {
      auto w = std::make_shared<TDiarioGravacao>(std::move(FDiario));
      FConexao.AoTerminarTransacao([w](bool prConfirmada) {
        if (!prConfirmada) w->Desfaz();
      });
    }
  }
  void Confirma() {
    FConfirmado = true;
    if (FDono && FExterna) FConexao.ExecSQL("RELEASE SAVEPOINT SP_DAO_GRAVACAO ONLY");
  }

private:
  TConexaoBanco& FConexao;
  TDiarioGravacao FDiario;
  bool FDono = false;
  bool FExterna = false;
  bool FConfirmado = false;
};

}  // namespace escrita
