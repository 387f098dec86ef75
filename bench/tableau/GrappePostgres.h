// A throw-away PostgreSQL cluster on a free loopback port, for as long as the object lives.
#pragma once

#include "Systeme.h"

#include <memory>
#include <string>
#include <vector>

class GrappePostgres {
public:
    // Runs initdb and pg_ctl from Debian's packages (as the user "postgres" when run as root,
    // since the server refuses to run as root); prete() tells whether it worked.
    GrappePostgres();
    ~GrappePostgres();
    GrappePostgres(const GrappePostgres&) = delete;
    GrappePostgres& operator=(const GrappePostgres&) = delete;

    bool prete() const { return raison_.empty(); }
    // Why the cluster is not there, when it is not.
    const std::string& raison() const { return raison_; }
    // "postgresql://postgres@127.0.0.1:PORT/glomerix"
    std::string adresse() const;

private:
    int commande(const std::string& programme, std::vector<std::string> arguments,
                 const std::string& etape);

    std::unique_ptr<DossierTemporaire> dossier_;
    std::string bin_;
    std::vector<std::string> enTantQue_;
    int port_ = 0;
    bool demarree_ = false;
    std::string raison_;
};
