// Import of product lines in huge-file mode: 100,000 rows staged through a manager, flushed to the
// session table in packets and confirmed into the physical table. Prints rows per second of each
// phase and the peak memory of the process.
//
//   escrita_bench_importacao [rows] [database file]
// Without a database file a new one is created (and removed) in the temporary folder.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"

using namespace escrita;

namespace {

// Product lines of incoming entries, as a table class is written.
class TOKA_EMP_TMOVPROENT : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVPROENT, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_STRING(CODPRO)
  KVT_COLUNA_STRING(DESCPRO)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_STRING(CODUNI)
  KVT_COLUNA_CURRENCY(QUANTIDADE)
  KVT_COLUNA_CURRENCY(VLRUNITARIO)
  KVT_COLUNA_CURRENCY(VLRTOTAL)
  KVT_COLUNA_CURRENCY(VLRDESCONTO)
  KVT_COLUNA_STRING(CSTICMS)
  KVT_COLUNA_CURRENCY(BASEICMS)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(VLRICMS)
  KVT_COLUNA_CURRENCY(VLRIPI)
  KVT_COLUNA_STRING(CSTPIS)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_STRING(CSTCOFINS)
  KVT_COLUNA_CURRENCY(VLRCOFINS)
  KVT_COLUNA_DATA(DATAMOV)
};

class TOKA_EMP_TMOVPROENTMGR : public TOKA_EMP_TMOVPROENT {
  KVT_CLASS(TOKA_EMP_TMOVPROENTMGR, TOKA_EMP_TMOVPROENT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROENT)

  static TOKA_EMP_TMOVPROENTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prHugeFile) {
    return CriaMgrTabela<TOKA_EMP_TMOVPROENTMGR>(
        prOwner, LigacaoTabela("OKA_EMP_TMOVPROENT", prCad, prIntegracao, prHugeFile, "BDORDEM"));
  }
};

double Segundos(std::chrono::steady_clock::time_point prInicio) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - prInicio).count();
}

long PicoMemoriaKB() {
  rusage w{};
  getrusage(RUSAGE_SELF, &w);
  return w.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const int wLinhas = argc > 1 ? std::atoi(argv[1]) : 100000;
  std::string wBanco = argc > 2 ? argv[2] : "";
  bool wTemporario = wBanco.empty();
  try {
    if (wTemporario) {
      wBanco = (std::filesystem::temp_directory_path() / ("escrita-bench-" + std::to_string(::getpid()) + ".fdb")).string();
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
    }
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    TConexaoBanco::DefineAtual(&wCon);
    {
      auto wDono = std::make_unique<TComponent>(nullptr);
      auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMgr(wDono.get(), true, true, true);
      m->SetSessaoImp(m->GetSessaoHugeFile());
      const int wPacote = m->GetPacketRecords();
      const TDateTime wData = EncodeDate(2024, 3, 15);
      const Currency cAliqICMS = Currency::Parse("0,18");
      const Currency cAliqPIS = Currency::Parse("0,0165");
      const Currency cAliqCOFINS = Currency::Parse("0,076");
      int wNoPacote = 0;

      auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < wLinhas; ++i) {
        m->Append();
        m->SetCODEMP(1);
        m->SetCHAVE(i / 10 + 1);
        m->SetORDEM(i % 10 + 1);
        m->SetCODPRO("PRD" + std::to_string(i % 5000));
        m->SetDESCPRO("Produto de teste número " + std::to_string(i % 5000) + " - caixa com 12 unidades");
        m->SetCODNAT(1102);
        m->SetCODUNI("CX");
        Currency wQtd = Currency(i % 7 + 1);
        Currency wUnit = Currency::FromRaw(123456 + (i % 1000) * 10);
        Currency wTotal = wQtd * wUnit;
        m->SetQUANTIDADE(wQtd);
        m->SetVLRUNITARIO(wUnit);
        m->SetVLRTOTAL(wTotal);
        m->SetVLRDESCONTO(Currency());
        m->SetCSTICMS("000");
        m->SetBASEICMS(wTotal);
        m->SetALIQICMS(Currency(18));
        m->SetVLRICMS(wTotal * cAliqICMS);
        m->SetVLRIPI(Currency());
        m->SetCSTPIS("50");
        m->SetVLRPIS(wTotal * cAliqPIS);
        m->SetCSTCOFINS("50");
        m->SetVLRCOFINS(wTotal * cAliqCOFINS);
        m->SetDATAMOV(wData);
        m->SetSESSAO(m->GetSessaoImp());
        m->Post();
        // As the importers do: count the rows staged and flush when the packet is full.
        if (++wNoPacote >= wPacote) {
          m->CommitRetanning();
          wNoPacote = 0;
        }
      }
      m->CommitRetanning();
      double wStage = Segundos(t0);

      auto t1 = std::chrono::steady_clock::now();
      m->GravaTemporarioNaBase();
      double wConfirma = Segundos(t1);

      int64_t wGravadas = wCon.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVPROENT").AsInt64();
      std::printf("linhas: %d (gravadas na tabela: %lld)\n", wLinhas, static_cast<long long>(wGravadas));
      std::printf("preparar e enviar em pacotes de %d: %.2f s, %.0f linhas/s\n", wPacote, wStage, wLinhas / wStage);
      std::printf("confirmar na tabela: %.2f s, %.0f linhas/s\n", wConfirma, wLinhas / wConfirma);
      std::printf("total: %.0f linhas/s\n", wLinhas / (wStage + wConfirma));
      std::printf("pico de memória: %.1f MB\n", PicoMemoriaKB() / 1024.0);
    }
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    if (wTemporario) std::filesystem::remove(wBanco);
    return 1;
  }
  if (wTemporario) std::filesystem::remove(wBanco);
  return 0;
}
